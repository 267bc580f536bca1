#pragma once

class TOptionGroup;
class QWidget;

// The oldest Windows the setup starts on.
TOptionGroup *CreateWindowsVersionOption(QWidget *parent);
