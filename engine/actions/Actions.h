#pragma once
// Every action of the engine in one include.

#include "engine/actions/Action.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionGrid.h"
#include "engine/actions/ActionGrid3D.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/ActionTiledGrid.h"
