# wren_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [ENV K=V ...])
# One QtTest executable per unit, run on the offscreen platform.
function(wren_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  target_compile_definitions(${T_NAME} PRIVATE
    WREN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    WREN_BINARY_DIR="${CMAKE_BINARY_DIR}"
    WREN_SHARED_TESTDATA="${WREN_SHARED_TESTDATA}"
    WREN_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime;WREN_ALIASES=${CMAKE_BINARY_DIR}/no-such-aliases.ini;${T_ENV}"
    TIMEOUT 300)
endfunction()
