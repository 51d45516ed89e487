// Opening pages one above another, and ending the program from any depth.
#pragma once

#include <functional>

class Page;

// Makes page the bottom of the stack (the title page) and runs its activation.
void StartRootPage(Page& page);

// Opens page modally over the page on top of the stack: runs its activation, waits until
// it closes, then runs the activation of the page below again. Does nothing once the
// program is ending.
void OpenPage(Page& page);

// The page on top of the stack, or nullptr.
Page* TopPage();

// Tests take over the modal wait: the interceptor receives each opened page after its
// activation and drives it; returning from the interceptor counts as the page closing.
using PageInterceptor = std::function<void(Page&)>;
void SetPageInterceptor(PageInterceptor interceptor);

// Ends the whole program: closes every open page and stops the event loop.
void EndProgram();
bool ProgramEnding();
// Forgets an earlier EndProgram (tests run many programs in one process).
void ResetProgramEnd();
