#pragma once
// The settings persistence unit: the settings file (TmoxAppIniFile, TIniFileLink) and the property
// storage (TmoxPropStorage with its stored values) that keeps published properties in it.
#include "lib/propstore/AppIniFile.h"
#include "lib/propstore/PropStorage.h"
#include "lib/propstore/StoredValues.h"
