#pragma once

// A project's definitions as the wizard holds them once it has loaded the project: only the keys
// its steps own, in step order, each in the form its page writes back. A build without a window
// starts from these, so that it compiles what the window would compile from the same file.

#include "model/NameValueList.h"

TNameValueList WizardDefinitions(const TNameValueList &read);
