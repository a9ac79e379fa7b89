// The stored moments of persons and events as the window's editors show them.
#pragma once

// The date (whole day count) and time of day of a stored date-time value, as the
// date and time edits show it: a value that is no number gives 30.12.1899 00:00,
// a year outside MinYear..MaxYear the nearer bound (month and day kept, 29
// February into a year without one 28 February).
void ShownMoment(double stored, double& date, double& time);
