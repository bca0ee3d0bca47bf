#pragma once
// Every action of the scene core.
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/ActionsComposite.h"
#include "engine/scene/ActionsEase.h"
#include "engine/scene/ActionsInstant.h"
#include "engine/scene/ActionsInterval.h"
