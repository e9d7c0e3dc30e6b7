#pragma once

// The data types of a matrix, as the DATATYPE setting of a NEXUS file names them; the
// matrix, the readers and the writers keep them as these numbers.
enum NEXUSDataType { kDataDNA = 0, kDataRNA = 1, kDataStandard = 2, kDataProtein = 3 };
