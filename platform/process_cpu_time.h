#pragma once

// The processor time this process has used so far, in seconds, all threads together.
double ProcessCpuSeconds();
