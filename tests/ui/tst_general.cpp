/*
 * Drives the wizard's General page through its input fields and compares three things: the values
 * it hands out, the keys it reports as problems and the reasons it shows under its fields. Qt Test
 * calls init() and cleanup() around each data row, so a row starts on a new page and nothing typed
 * before reaches it. A slot ending in _data fills the table that the slot of the same name reads
 * by column name. Where references or path lengths are judged, the test installs a lookup that
 * joins the page's values with lines standing for the other steps.
 */
#include "ui/general.h"
#include "ui/labeled_edit.h"

#include "model/ValueChecks.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

class TestGeneral : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void freshPage();
    void softwareNameCheck_data();
    void softwareNameCheck();
    void otherFieldsCheck_data();
    void otherFieldsCheck();
    void addressesSavedWhileSwitchedOff();
    void loadedValues_data();
    void loadedValues();
    void referencesFollowTheProject_data();
    void referencesFollowTheProject();
    void softwareNameLength_data();
    void softwareNameLength();
    void lookAtIt();

private:
    // The name must belong to an existing TLabeledEdit, because the result of findChild() is used
    // at once without a null check. What comes back is the inner QLineEdit; the reason label
    // belongs to the outer widget.
    QLineEdit *Edit(const char *name) { return m_page->findChild<TLabeledEdit *>(name)->Edit(); }
    QCheckBox *Box() { return m_page->findChild<QCheckBox *>("cbAdditionalInfo"); }
    TfrmGeneral *m_page = nullptr;
};

void TestGeneral::init()
{
    // Made without a parent, so no other object deletes it and cleanup() has to.
    m_page = new TfrmGeneral(nullptr);
    m_page->resize(760, 560);
}

void TestGeneral::cleanup()
{
    delete m_page;
}

void TestGeneral::freshPage()
{
    QCOMPARE(m_page->StepTitle(), "General");
    QCOMPARE(m_page->StepIdentifier(), "GENERAL");
    QCOMPARE(Edit("leVersion")->text(), "1.0");
    QVERIFY(!Edit("leInternetAddress")->isEnabled());
    QVERIFY(!m_page->SoftwareNameMarkedMissing());
    // The stored list is still empty although the version field already shows 1.0. It is
    // GetValues() in the next check that copies the fields into it.
    QCOMPARE(m_page->Values().Count(), 0);
    // The comparison covers the order of the lines too. Empty fields are written with an empty
    // value, and the unticked box is written as NO, not left out.
    QCOMPARE(m_page->GetValues().Lines(),
             (QStringList{"GEN_COMPANY=", "GEN_SOFTWARE=", "GEN_VERSION=1.0",
                          "GEN_ENABLE_ADDITIONAL_INFO=NO",
                          "GEN_URL=", "GEN_SUPPORT_URL=", "GEN_UPDATE_URL="}));
}

// Here "missing" stands for refused for whatever reason, not just for an empty name. "stored"
// differs from "typed" by the blanks and tabs trimmed from both ends.
void TestGeneral::softwareNameCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("missing");

    QTest::newRow("name") << "  My Tool \t"
                          << "My Tool" << false;
    QTest::newRow("blanks only") << "   "
                                 << "" << true;
    QTest::newRow("empty") << ""
                           << "" << true;
    // A refused name is still stored as typed. The page reports the problem but does not change
    // the text.
    QTest::newRow("forbidden character") << "Tool: Pro"
                                         << "Tool: Pro" << true;
    QTest::newRow("quote") << "Say \"hi\""
                           << "Say \"hi\"" << true;
    QTest::newRow("non-ASCII is fine") << "Größe 漢字"
                                       << "Größe 漢字" << false;
    QTest::newRow("apostrophe and ampersand") << "Tom's Tool & Co"
                                              << "Tom's Tool & Co" << false;
    // The name also serves as a folder name and as part of a file name, see
    // softwareNameLength_data(). There "." and ".." mean folders that exist already, and Windows
    // drops a dot at the end.
    QTest::newRow("dot") << "."
                         << "." << true;
    QTest::newRow("dot dot") << " .. "
                             << ".." << true;
    QTest::newRow("trailing dot") << "Tool."
                                  << "Tool." << true;
    // In NSIS a dollar begins a variable and "$$" writes a plain one. This field refuses both
    // forms, unlike the fields in otherFieldsCheck_data(), which take "$$5 and $INSTDIR".
    QTest::newRow("dollar") << "$INSTDIR"
                            << "$INSTDIR" << true;
    QTest::newRow("dollar sign") << "Cash$$"
                                 << "Cash$$" << true;
    // setText() puts the line break into the field as a paste would, and text() gives it back, so
    // the check has to catch it.
    QTest::newRow("pasted line break") << "My\nTool"
                                       << "My\nTool" << true;
    QTest::newRow("marker") << "keldo:section:main:files:end"
                            << "keldo:section:main:files:end" << true;
}

void TestGeneral::softwareNameCheck()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, missing);

    // In the row "empty" the field holds "" already, so setText() changes nothing and no change is
    // signalled. That is why the label is expected to stay unmarked there until GetProblems()
    // runs, while "blanks only" marks it at once.
    Edit("leSoftwareName")->setText(typed);
    // The label follows while typing (an untouched empty field only turns red at the check).
    QCOMPARE(m_page->SoftwareNameMarkedMissing(), missing && !typed.isEmpty());
    QCOMPARE(m_page->GetProblems(), missing ? QStringList{"GEN_SOFTWARE"} : QStringList{});
    QCOMPARE(m_page->SoftwareNameMarkedMissing(), missing);
    // The reason stands on the page, under the field.
    const auto *field = m_page->findChild<TLabeledEdit *>("leSoftwareName");
    QCOMPARE(field->Problem().isEmpty(), !missing);
    // The page is not shown in this test, so isVisible() would be false for every label.
    // isVisibleTo() tells whether the label would appear if the page did.
    QCOMPARE(field->ProblemLabel()->isVisibleTo(m_page), missing);
    // GetValues() is not called before this, so the trimmed name must have reached the stored list
    // through the typing or the check.
    QCOMPARE(m_page->GetValue(Key::GEN_SOFTWARE), stored);
    QCOMPARE(Edit("leSoftwareName")->text(), typed); // the field keeps what was typed
}

void TestGeneral::otherFieldsCheck_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    const std::pair<const char *, QString> fields[] = {{"leCompanyName", Key::GEN_COMPANY},
                                                       {"leVersion", Key::GEN_VERSION},
                                                       {"leUpdateUrl", Key::GEN_UPDATE_URL}};
    // Quotes, ampersands, "$$" and a known variable pass. Refused are line breaks, a dollar that
    // starts nothing known, text that looks like a marker of the script, and a closing "$\", which
    // in NSIS begins an escape and would take in the quote that ends the string.
    const std::pair<const char *, bool> values[] = {{"AT&T \"Q\" 'x' 1.0", true},
                                                    {"$$5 and $INSTDIR", true},
                                                    {"a\nb", false},
                                                    {"a\rb", false},
                                                    {"ends in $\\", false},
                                                    {"5$", false},
                                                    {"$Unknown", false},
                                                    {";keldo:section:dialogues:end", false}};
    // Three fields with eight values and one overlong text give 27 rows, named after field and
    // value so that a failure tells both.
    for (const auto &[field, key] : fields) {
        for (const auto &[value, accepted] : values)
            QTest::addRow("%s %s", field, value) << field << key << value << accepted;
        // One character over the limit is the shortest text that is too long, so an error of one
        // in the comparison would show.
        QTest::addRow("%s too long", field)
            << field << key << QString(ValueCheck::MaxLength + 1, 'x') << false;
    }
}

void TestGeneral::otherFieldsCheck()
{
    QFETCH(QString, field);
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);

    // The update address can be edited only while this box is ticked. The name in the next line is
    // needed as well: left empty, it would add GEN_SOFTWARE to the problems compared below.
    Box()->setChecked(true);
    Edit("leSoftwareName")->setText("Tool");
    auto *edit = m_page->findChild<TLabeledEdit *>(field);
    edit->Edit()->setText(typed);
    QCOMPARE(edit->ProblemLabel()->isVisibleTo(m_page), !accepted); // while typing
    QCOMPARE(m_page->GetProblems(), accepted ? QStringList{} : QStringList{key});
    QCOMPARE(edit->Problem().isEmpty(), accepted);
    QCOMPARE(m_page->GetValue(key), typed);
}

void TestGeneral::addressesSavedWhileSwitchedOff()
{
    // A check box can be wider than its mark and text, and a click beside them does nothing. Four
    // pixels from the left edge, at half the height, hits the mark.
    QTest::mouseClick(Box(), Qt::LeftButton, {}, QPoint(4, Box()->height() / 2));
    QVERIFY(Edit("leSupportUrl")->isEnabled());
    QTest::keyClicks(Edit("leInternetAddress"), " https://a ");
    QTest::keyClicks(Edit("leSupportUrl"), "https://x$\\");
    auto *support = m_page->findChild<TLabeledEdit *>("leSupportUrl");
    QVERIFY(support->ProblemLabel()->isVisibleTo(m_page));
    // Switched off, the addresses stay in their fields and are saved, so the one that would
    // break the script is still refused, with a word on how to get at it.
    Box()->setChecked(false);
    QVERIFY(!Edit("leSupportUrl")->isEnabled());
    Edit("leSoftwareName")->setText("Tool");
    QCOMPARE(m_page->GetProblems(), QStringList{Key::GEN_SUPPORT_URL});
    QCOMPARE(m_page->GetValue(Key::GEN_URL), "https://a");
    QCOMPARE(m_page->GetValue(Key::GEN_SUPPORT_URL), "https://x$\\");
    QCOMPARE(m_page->GetValue(Key::GEN_ENABLE_ADDITIONAL_INFO), "NO");
    QVERIFY2(support->Problem().contains("Include additional information"),
             qPrintable(support->Problem()));
    // A refused save brings the keyboard to the box that opens the field.
    m_page->show();
    // Delivers the waiting layout requests now, so the reason has its place on the page before
    // ProblemField() is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The address field is disabled and cannot take the keyboard, so the page names the box that
    // enables it.
    QCOMPARE(m_page->ProblemField(), Box());

    Box()->setChecked(true);
    // The box had to be ticked again to correct the address. Unticked afterwards, the page saves
    // both addresses together with the flag NO.
    Edit("leSupportUrl")->setText("https://b");
    QCOMPARE(m_page->GetProblems(), QStringList{});
    Box()->setChecked(false);
    QCOMPARE(m_page->GetValues().Lines(),
             (QStringList{"GEN_COMPANY=", "GEN_SOFTWARE=Tool", "GEN_VERSION=1.0",
                          "GEN_ENABLE_ADDITIONAL_INFO=NO", "GEN_URL=https://a",
                          "GEN_SUPPORT_URL=https://b", "GEN_UPDATE_URL="}));
}

void TestGeneral::loadedValues_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("checked");
    // The flag's value is compared with its case: "YES" ticks the box, "yes" does not. Key names
    // are matched without regard to case, as "gen_software" in loadedValues() shows.
    QTest::newRow("YES") << "YES" << true;
    QTest::newRow("yes") << "yes" << false;
    QTest::newRow("absent") << "" << false;
}

void TestGeneral::loadedValues()
{
    QFETCH(QString, flag);
    QFETCH(bool, checked);

    // A typed blank marks the label first, so that the load has a mark to take away.
    QTest::keyClicks(Edit("leSoftwareName"), " ");
    QVERIFY(m_page->SoftwareNameMarkedMissing());
    TNameValueList source(QStringList{"gen_software=Loaded", "GEN_URL=https://x", "GEN_VERSION="});
    // An empty flag stands for a project without the line, not for a line with an empty value.
    if (!flag.isEmpty())
        source.Append("GEN_ENABLE_ADDITIONAL_INFO=" + flag);
    m_page->LoadValues(source);

    QCOMPARE(Edit("leSoftwareName")->text(), "Loaded");
    QVERIFY(!m_page->SoftwareNameMarkedMissing()); // follows the loaded name
    // The empty value from the project replaces the 1.0 of a new page; the default does not come
    // back.
    QCOMPARE(Edit("leVersion")->text(), "");
    QCOMPARE(Box()->isChecked(), checked);
    QCOMPARE(Edit("leInternetAddress")->isEnabled(), checked);
    // Switched off, the address is shown all the same: it is the project's.
    QCOMPARE(Edit("leInternetAddress")->text(), "https://x");
}

void TestGeneral::referencesFollowTheProject_data()
{
    QTest::addColumn<QStringList>("others"); // what the other steps hold
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("refusedFor"); // what the reason must say; empty: accepted

    const QStringList none;
    QTest::newRow("undefined") << none << "${UNDEFINED}"
                               << "${UNDEFINED}";
    // GEN_URL is a key of this page, but its field is empty. A reference to an empty definition is
    // refused like one to an unknown name.
    QTest::newRow("empty address") << none << "${GEN_URL}"
                                   << "${GEN_URL}";
    // The name is found in any case: ${gen_software} refers to "Tool", which the test types before
    // the company, and ${GEN_VERSION} to the page's 1.0.
    QTest::newRow("own name, any case") << none << "${gen_software} ${GEN_VERSION}"
                                        << "";
    // A definition that contains itself could not be resolved, so the page refuses it although the
    // key exists.
    QTest::newRow("itself") << none << "a ${GEN_COMPANY}"
                            << "${GEN_COMPANY}";
    QTest::newRow("another step's definition")
        << QStringList{"OPT_LICENSE=/x.txt"} << "${OPT_LICENSE}"
        << "";
    QTest::newRow("include file's definition") << none << "${KELDO_UNINSTALL_KEY}"
                                               << "";
    QTest::newRow("built-in language string") << none << "$(^NameDA)"
                                              << "";
    QTest::newRow("unknown language string") << none << "$(^Nothing)"
                                             << "$(^Nothing)";
    // The same string is accepted in the next row, where SETUP_UPGRADE=YES is among the
    // definitions. What the script offers depends on the chosen options.
    QTest::newRow("include file's language string without setup options")
        << none << "$(KeldoModeTitle)"
        << "$(KeldoModeTitle)";
    QTest::newRow("include file's language string with setup options")
        << QStringList{"SETUP_UPGRADE=YES"} << "$(KeldoModeTitle)"
        << "";
    QTest::newRow("user name without the user information page")
        << QStringList{"OPT_USER_INPUT=NO"} << "$KeldoUserName"
        << "$";
    QTest::newRow("user name with the user information page")
        << QStringList{"OPT_USER_INPUT=YES"} << "$KeldoUserName"
        << "";
}

// With the project's definitions at hand, the page takes only references the script has, and
// judges them against what its fields hold now.
void TestGeneral::referencesFollowTheProject()
{
    QFETCH(QStringList, others);
    QFETCH(QString, company);
    QFETCH(QString, refusedFor);

    // The page calls this again later, so the lambda keeps its own copy of the other steps' lines.
    // It builds the list anew from the page's values at each call.
    m_page->SetDefinitionsLookup([this, others] {
        TNameValueList definitions = m_page->Values();
        for (const QString &line : others)
            definitions.Append(line);
        return definitions;
    });
    // Typed before the company, because the company is judged while typing and one row refers to
    // this name.
    Edit("leSoftwareName")->setText("Tool");
    Edit("leCompanyName")->setText(company);
    const TLabeledEdit *field = m_page->findChild<TLabeledEdit *>("leCompanyName");
    QCOMPARE(field->Problem().isEmpty(), refusedFor.isEmpty()); // while typing
    QCOMPARE(m_page->GetProblems(),
             refusedFor.isEmpty() ? QStringList{} : QStringList{Key::GEN_COMPANY});
    // For accepted rows refusedFor is empty, and a text contains the empty string in any case, so
    // this check passes there.
    QVERIFY2(field->Problem().contains(refusedFor), qPrintable(field->Problem()));
}

void TestGeneral::softwareNameLength_data()
{
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("accepted");

    // <folder>\<name>\<name>_uninstall.exe may have 259 characters.
    const QStringList allUsers, bits64{"SETUP_64BIT=YES"},
        currentUser{"SETUP_INSTALL_MODE=CURRENT_USER"}, ask{"SETUP_INSTALL_MODE=ASK"};
    // The path is the folder, two backslashes, the name twice and 14 characters of
    // "_uninstall.exe". With the 22 of "C:\Program Files (x86)" a name of 110 gives 22 + 2 + 220 +
    // 14 = 258, and 111 gives 260. The name counts twice, so 259 is skipped.
    QTest::newRow("all users, 110") << allUsers << 110 << true;
    QTest::newRow("all users, 111") << allUsers << 111 << false;
    // "C:\Program Files" has 16 characters, six fewer, which leaves room for three more in the
    // name: 16 + 2 + 226 + 14 = 258.
    QTest::newRow("64-bit, 113") << bits64 << 113 << true;
    QTest::newRow("64-bit, 114") << bits64 << 114 << false;
    // At 96 the path has 260 characters, so 260 - 2 - 192 - 14 = 52 are reckoned for the user's
    // folder.
    QTest::newRow("current user, 95") << currentUser << 95 << true;
    QTest::newRow("current user, 96") << currentUser << 96 << false;
    // When users choose, the name must fit both places, so the lower limit of the current user's
    // folder counts.
    QTest::newRow("users choose, 96") << ask << 96 << false;
}

void TestGeneral::softwareNameLength()
{
    QFETCH(QStringList, others);
    QFETCH(int, length);
    QFETCH(bool, accepted);

    m_page->SetDefinitionsLookup([this, others] {
        TNameValueList definitions = m_page->Values();
        for (const QString &line : others)
            definitions.Append(line);
        return definitions;
    });
    Edit("leSoftwareName")->setText(QString(length, 'B'));
    QCOMPARE(m_page->SoftwareNameMarkedMissing(), !accepted); // while typing
    QCOMPARE(m_page->GetProblems(), accepted ? QStringList{} : QStringList{"GEN_SOFTWARE"});
    const QString problem = m_page->findChild<TLabeledEdit *>("leSoftwareName")->Problem();
    // Each refused length is the first one too long: the uninstaller's path one character over.
    QCOMPARE(problem.contains("would be 260 characters long; Windows allows 259."), !accepted);
}

void TestGeneral::lookAtIt()
{
    Box()->setChecked(true);
    Edit("leSoftwareName")->setText("Größe Tool");
    // The page has to be on the screen here: isVisible() below is false for a label in a hidden
    // window.
    m_page->show();
    const QString file = QDir::temp().filePath("keldo_general.png");
    QVERIFY(m_page->grab().save(file));

    // Refused values say why under their fields, inside the page.
    Edit("leSoftwareName")->setText("Tool: Pro");
    Edit("leCompanyName")->setText("Cash 5$");
    // The keys come in the page's order, company first, although the name was typed first.
    QCOMPARE(m_page->GetProblems(), (QStringList{"GEN_COMPANY", "GEN_SOFTWARE"}));
    for (const char *name : {"leSoftwareName", "leCompanyName"}) {
        const QLabel *reason = m_page->findChild<TLabeledEdit *>(name)->ProblemLabel();
        QVERIFY(reason->isVisible());
        // The label's corner is turned into page coordinates, so that a label nested in other
        // widgets can be compared with the page's own rectangle.
        const QRect area(reason->mapTo(m_page, QPoint(0, 0)), reason->size());
        QVERIFY(m_page->rect().contains(area));
    }
    QVERIFY(m_page->grab().save(QDir::temp().filePath("keldo_general_refused.png")));
}

// Makes the QApplication that widgets need and runs the slots. The class is declared in a source
// file, so its moc output has to be included below.
QTEST_MAIN(TestGeneral)
#include "tst_general.moc"
