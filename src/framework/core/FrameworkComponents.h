#pragma once

// Registers the framework's component types under the names templates use. Safe to call more than once.
void RegisterFrameworkComponents();
