#pragma once

// Registers the card objects' component types for templates ("CCard", "CardBasePos", "CardTable", ...).
void RegisterCardComponents();
