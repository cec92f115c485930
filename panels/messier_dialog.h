// Display menu "Messier Objects...": the Messier layer, its images and its
// labels for the front chart.
#pragma once

void RunMessierDialog();
