/*
 * Holds the current context as a plain pointer without owning it: whoever installs a context keeps
 * it alive until it is replaced, and can put back the previous one that Install returns.
 */
#include "ShareClientServer/ClientContext.h"

#include <utility>

namespace {
ClientContext* g_current = nullptr;
}  // namespace

ClientContext* ClientContext::Current() { return g_current; }

ClientContext* ClientContext::Install(ClientContext* context) { return std::exchange(g_current, context); }
