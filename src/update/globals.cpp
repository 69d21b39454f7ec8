/*
 * Defines the live update's three shared values, empty or false at start, the state that
 * ResetUpdateGlobals restores.
 */
#include "update/globals.h"

std::string gDefinitionsBaseURL;
bool gLiveUpdateCancelled = false;
std::string gUpdateFailureNotice;

void ResetUpdateGlobals() {
    gDefinitionsBaseURL.clear();
    gLiveUpdateCancelled = false;
    gUpdateFailureNotice.clear();
}
