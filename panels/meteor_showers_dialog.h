// Display menu "Meteor Showers..." (DLOG 780): the twelve showers listed;
// Show centres the front chart on the chosen one's radiant.
#pragma once

void RunMeteorDialog();
