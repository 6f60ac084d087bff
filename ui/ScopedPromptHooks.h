#pragma once

#include "Prompts.h"

// Keeps the prompt hooks of the moment and puts them back at the end of a scope,
// so that hooks replaced inside it do not leak into later code or tests.
class ScopedPromptHooks {
public:
    ScopedPromptHooks() : m_saved(Prompts::hooks()) {}
    ~ScopedPromptHooks() { Prompts::hooks() = m_saved; }
    ScopedPromptHooks(const ScopedPromptHooks &) = delete;
    ScopedPromptHooks &operator=(const ScopedPromptHooks &) = delete;

private:
    Prompts::Hooks m_saved;
};
