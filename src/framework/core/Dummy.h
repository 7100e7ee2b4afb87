#pragma once
#include "engine/objects/Component.h"

// An empty component: a template may carry it as a marker; nothing in code looks for it.
class Dummy : public engine::Component {};
