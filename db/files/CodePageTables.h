#pragma once

// The characters of bytes 0x80 to 0xFF in a single-byte code page (128 entries),
// or null for a code page without a table here.
const char16_t *singleByteCodePage(int codePage);
