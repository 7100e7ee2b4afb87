#pragma once
#include "engine/Component.h"

// An empty component: a template may carry it as a marker; nothing in code looks for it.
class Dummy : public engine::Component {};
