#pragma once

class TOptionGroup;
class QWidget;

// Whether the setup writes a log of what it did, for the person installing to keep or send.
TOptionGroup *CreateInstallLogOption(QWidget *parent);
