// The decimal separator taken from the user's locale.
#pragma once

// Sets the process-wide separator from the system locale's decimal point.
void ReadDecimalSeparatorFromSystemLocale();
