#pragma once

// A project's definitions as the wizard holds them once it has loaded the project: only the keys
// its steps own, in step order, each in the form its page writes back. A build without a window
// starts from these, so that it compiles what the window would compile from the same file.

#include "model/NameValueList.h"
#include "model/Project.h"

TNameValueList WizardDefinitions(const TNameValueList &read);

// The project read from a script as the wizard would hold it and hand it over for a build:
// its definitions as above, then the program's folder.
TProject WizardProject(TProject read, const QString &programFolder);
