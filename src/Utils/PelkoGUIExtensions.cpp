/*
 * Passes the call straight on to KelvoTools and adds nothing.
 */
#include "Utils/PelkoGUIExtensions.h"

#include "toolkit/Internal/KelvoTools.h"

void PelkoGUIExtensions::DestroyChildren(engine::Transform& transform) { KelvoTools::DestroyChildren(transform); }
