#pragma once

// The component types of the tower crew's templates: the restaurant manager and the rooftop workers.
void RegisterStaffComponents();
