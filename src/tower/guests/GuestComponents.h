#pragma once

// The component types of the guest figures and of the floors' timed-reward widgets.
void RegisterGuestComponents();
