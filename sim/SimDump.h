#pragma once

class TAutomation;

// Adds the simulation's sections to the state dump: "GameTime" (the
// calendar), "Player" (statistics, levels, mood, money, mortgage, outfit,
// memberships, endings seen, the inventory counts that are not zero) and
// "Tasks" (the player's task maps and the offered lists with their flags).
// Keys are the fields' own names.
void RegisterSimDump(TAutomation& automation);
