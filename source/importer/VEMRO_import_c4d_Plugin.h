// The plug-in's start, messages and end; the SDK entry forwards to them.
#pragma once

#include "host_types.h"

// Registers every plug-in in order and prints the start banner; false at the first failure,
// after printing which registration failed.
host::Bool VemroPluginStart();
host::Bool VemroPluginMessage(host::Int32 id, void* data);
void VemroPluginEnd();
