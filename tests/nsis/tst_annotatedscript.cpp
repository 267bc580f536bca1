/*
 * Checks the functions that find, fill and judge the marked sections of an NSIS script, using
 * small scripts built in memory. The replace tests pass a text to ReplaceSection() and turn the
 * returned lines back into text with ScriptTextForm(), which makes the result comparable and ready
 * for another call. The locate tests cut the reported span out of the text, and the annotated
 * tests put whole scripts to IsAnnotated(). Edited scripts start from a fresh list or copy of
 * AllSections(), so the tests share no state and need no order among themselves.
 */
#include "nsis/AnnotatedScript.h"
#include "nsis/ScriptText.h"

#include <QTest>

namespace {

// The lead goes straight before the marker. The default makes the line an NSIS comment, and rows
// in replace_data() show that a section is filled only if a semicolon precedes both of its
// markers.
QString Start(const QString &section, const QString &lead = ";")
{
    return lead + StartMarker(section);
}

QString End(const QString &section, const QString &lead = ";")
{
    return lead + EndMarker(section);
}

// A script holding every section, empty, one after another.
QStringList AllSections()
{
    // This plain first line puts the start markers at odd indexes with their end markers right
    // behind: 1 and 2, 3 and 4, and so on. The reordering in annotated_data() relies on that.
    QStringList lines{"Unicode true"};
    for (const QString &section : Section::All)
        lines << Start(section) << End(section);
    return lines;
}

} // namespace

// Qt Test runs the private slots. A slot ending in _data runs before its namesake and fills a
// table, and the namesake then runs once for each row.
class TestAnnotatedScript : public QObject
{
    Q_OBJECT

private slots:
    void markers();
    void replace_data();
    void replace();
    void replaceIsRepeatable();
    void missingSectionDoesNotStopOthers();
    void locateGivesContent_data();
    void locateGivesContent();
    void annotated_data();
    void annotated();
};

void TestAnnotatedScript::markers()
{
    QCOMPARE(StartMarker("main:files"), "keldo:section:main:files:start");
    QCOMPARE(EndMarker("main:files"), "keldo:section:main:files:end");
    // The other tests loop over these lists, so a section dropped from one would shrink their
    // coverage without a failure. The fixed sizes make such a change show up here.
    QCOMPARE(Section::All.size(), 15);
    QCOMPARE(Section::Generated.size(), 10);
    // No marker text occurs inside another one, so the first occurrence is always the right one.
    for (const QString &a : Section::All)
        for (const QString &b : Section::All)
            if (a != b) {
                QVERIFY(!StartMarker(b).contains(StartMarker(a)));
                QVERIFY(!EndMarker(b).contains(EndMarker(a)));
            }
}

void TestAnnotatedScript::replace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("expected");

    const QString files = Section::MainFiles;
    // Neither marker line has a line ending here, so each row can spell out its own mix of CR LF,
    // LF or none.
    const QString s = Start(files), e = End(files);

    // The two blanks before the end marker vanish together with "old": what lies between the start
    // marker and the semicolon of the end marker counts as content and is replaced.
    QTest::newRow("old line and indented end marker")
        << s + "\r\nold\r\n  " + e + "\r\n"
        << files << QStringList{"X", "Y"} << s + "\r\nX\r\nY\r\n" + e + "\r\n";
    QTest::newRow("no lines") << s + "\r\nold\r\n" + e + "\r\n"
                              << files << QStringList{} << s + "\r\n" + e + "\r\n";
    QTest::newRow("trailing text after start marker is dropped")
        << s + " keep?\r\n" + e << files << QStringList{"X"} << s + "\r\nX\r\n" + e + "\r\n";
    QTest::newRow("space between ; and end marker stays")
        << s + "\n" + End(files, "; ") << files << QStringList{"X"}
        << s + "\r\nX\r\n" + End(files, "; ") + "\r\n";
    // The command shares a line with the end marker but still counts as content. It goes, while
    // the semicolon and the marker move to the start of a line.
    QTest::newRow("text before ; on end-marker line is dropped")
        << s + "\nSetOutPath $INSTDIR ;" + EndMarker(files) << files << QStringList{}
        << s + "\r\n;" + EndMarker(files) + "\r\n";
    QTest::newRow("LF template becomes CR LF everywhere")
        << "a\n" + s + "\n" + e + "\nb" << files << QStringList{"X"}
        << "a\r\n" + s + "\r\nX\r\n" + e + "\r\nb\r\n";
    // With half a pair the text comes back unfilled, so X must not appear. Only the line endings
    // change, through ScriptTextForm().
    QTest::newRow("end marker missing") << "a\n" + s + "\nold\n"
                                        << files << QStringList{"X"} << "a\r\n" + s + "\r\nold\r\n";
    QTest::newRow("start marker missing") << "a\n" + e + "\n"
                                          << files << QStringList{"X"} << "a\r\n" + e + "\r\n";
    QTest::newRow("no ; before end marker")
        << StartMarker(files) + "\n" + EndMarker(files) << files << QStringList{"X"}
        << StartMarker(files) + "\r\n" + EndMarker(files) + "\r\n";
    QTest::newRow("no ; before start marker")
        << StartMarker(files) + "\n" + e << files << QStringList{"X"}
        << StartMarker(files) + "\r\n" + e + "\r\n";
    QTest::newRow("reversed markers are left alone")
        << e + "\r\nmid\r\n" + s + "\r\n"
        << files << QStringList{"X"} << e + "\r\nmid\r\n" + s + "\r\n";
    // The second marker has no semicolon of its own, so there is no place where the content could
    // end. The last row of this table adds that semicolon, and the same line is then filled.
    QTest::newRow("markers on one line are left alone")
        << s + " " + EndMarker(files) + "\r\n"
        << files << QStringList{"X"} << s + " " + EndMarker(files) + "\r\n";
    QTest::newRow("other section of similar name untouched")
        << Start(Section::UninstallFiles) + "\r\nu\r\n" + End(Section::UninstallFiles) + "\r\n" +
               s + "\r\n" + e + "\r\n"
        << files << QStringList{"X"}
        << Start(Section::UninstallFiles) + "\r\nu\r\n" + End(Section::UninstallFiles) + "\r\n" +
               s + "\r\nX\r\n" + e + "\r\n";
    // The section runs from the first start marker to the first end marker. The inner start marker
    // is replaced as content, and the second end marker lies outside and stays.
    QTest::newRow("second marker pair inside the section goes with it")
        << s + "\r\n" + s + "\r\n" + e + "\r\n" + e + "\r\n"
        << files << QStringList{"X"} << s + "\r\nX\r\n" + e + "\r\n" + e + "\r\n";
    QTest::newRow("empty content between ; and marker on one line")
        << s + ";" + EndMarker(files) << files << QStringList{"X"}
        << s + "\r\nX\r\n;" + EndMarker(files) + "\r\n";
}

void TestAnnotatedScript::replace()
{
    QFETCH(QString, text);
    QFETCH(QString, section);
    QFETCH(QStringList, lines);
    QFETCH(QString, expected);
    QCOMPARE(ScriptTextForm(ReplaceSection(text, section, lines)), expected);
}

void TestAnnotatedScript::replaceIsRepeatable()
{
    QString text = ScriptTextForm(AllSections());
    // The empty last line matters: blank lines at the end of a section must not pile up or get
    // lost when the section is filled again.
    const QStringList lines{"File \"/oname=$INSTDIR\\a.txt\" \"/src/a.txt\"", ""};
    text = ScriptTextForm(ReplaceSection(text, Section::MainFiles, lines));
    const QString once = text;
    for (int i = 0; i < 3; ++i)
        text = ScriptTextForm(ReplaceSection(text, Section::MainFiles, lines));
    QCOMPARE(text, once);
    QVERIFY(IsAnnotated(text));
}

void TestAnnotatedScript::missingSectionDoesNotStopOthers()
{
    QStringList lines = AllSections();
    // The start marker of this section stays behind without its end, so filling it must do nothing
    // and must not swallow the sections that follow.
    lines.removeAll(End(Section::MainFiles));
    QString text = ScriptTextForm(lines);
    for (const QString &section : Section::Generated)
        text = ScriptTextForm(ReplaceSection(text, section, {"; " + section}));

    // The blank after the semicolon tells the inserted line from the markers, which have none
    // there.
    QVERIFY(!text.contains("; " + Section::MainFiles));
    for (const QString &section : Section::Generated) {
        if (section != Section::MainFiles)
            QVERIFY2(text.contains(Start(section) + "\r\n; " + section + "\r\n" + End(section)),
                     qPrintable(section));
    }
}

void TestAnnotatedScript::locateGivesContent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("content");

    const QString s = Start(Section::Dialogues), e = End(Section::Dialogues);
    // The content begins right after the start marker, so it includes that line's CR LF, and it
    // stops before the semicolon of the end marker. Indentation before that semicolon belongs to
    // the content, as the next row shows.
    QTest::newRow("generated shape") << s + "\r\nA\r\nB\r\n" + e + "\r\n"
                                     << true << "\r\nA\r\nB\r\n";
    QTest::newRow("indented end marker") << s + "\r\nA\r\n\t" + e << true << "\r\nA\r\n\t";
    QTest::newRow("empty section") << s + "\r\n" + e << true << "\r\n";
    QTest::newRow("reversed") << e + "\r\n" + s + "\r\n" << false << "";
    QTest::newRow("start marker twice: first counts")
        << s + "\r\nA\r\n" + s + "\r\n" + e << true << "\r\nA\r\n" + s + "\r\n";
    QTest::newRow("case matters") << s.toUpper() + "\r\n" + e << false << "";
}

void TestAnnotatedScript::locateGivesContent()
{
    QFETCH(QString, text);
    QFETCH(bool, found);
    QFETCH(QString, content);

    const std::optional<TSectionSpan> span = LocateSection(text, Section::Dialogues);
    QCOMPARE(span.has_value(), found);
    // The span is half open: End is the position after the last content character, so the length
    // is the plain difference. Without a span there is nothing to read, hence the check.
    if (found)
        QCOMPARE(text.mid(span->Start, span->End - span->Start), content);
}

void TestAnnotatedScript::annotated_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("annotated");

    const QStringList all = AllSections();
    QTest::newRow("all sections") << all << true;
    QTest::newRow("no markers") << QStringList{"Name x", "Section", "SectionEnd"} << false;
    QTest::newRow("empty") << QStringList{} << false;

    for (const QString &section : {Section::DefinitionsVariables, Section::UninstallEpilogue}) {
        QStringList missing = all;
        missing.removeAll(Start(section));
        QTest::addRow("without start of %s", qPrintable(section)) << missing << false;

        QStringList reversed = all;
        // Both markers are still present once, so only their order can make this script fail.
        reversed.swapItemsAt(reversed.indexOf(Start(section)), reversed.indexOf(End(section)));
        QTest::addRow("reversed %s", qPrintable(section)) << reversed << false;
    }

    QStringList shuffled = all;
    // Reversing all but the first line also turns each pair round, giving end before start. The
    // loop below swaps the neighbours at 1 and 2, 3 and 4 and so on, which restores the pairs but
    // keeps the new section order.
    std::reverse(shuffled.begin() + 1, shuffled.end());
    for (qsizetype i = 1; i + 1 < shuffled.size(); i += 2)
        shuffled.swapItemsAt(i, i + 1);
    QTest::newRow("sections in another order") << shuffled << true;

    // Hand edits that leave one section's markers inside another's content.
    QStringList moved = all;
    moved.removeAll(End(Section::MainFiles));
    // The end marker of the files section now stands between the two markers of the shortcuts
    // section, so the two sections overlap.
    moved.insert(moved.indexOf(End(Section::MainShortcuts)), End(Section::MainFiles));
    QTest::newRow("end marker moved into the next section") << moved << false;

    QStringList copiedInside = all;
    const qsizetype at = copiedInside.indexOf(End(Section::UninstallFiles));
    // Each insertion at the same index pushes the earlier ones down, so the lines are listed
    // backwards. The script then reads start marker, File x, end marker, all inside the uninstall
    // files section.
    for (const QString &line :
         {End(Section::MainFiles), QStringLiteral("File x"), Start(Section::MainFiles)})
        copiedInside.insert(at, line);
    QTest::newRow("marked passage copied into a later section") << copiedInside << false;

    QStringList copiedAround = all;
    // The first start marker counts, so the shortcuts section now begins too early and takes in
    // the markers of the files section.
    copiedAround.insert(copiedAround.indexOf(Start(Section::MainFiles)),
                        Start(Section::MainShortcuts));
    QTest::newRow("start marker copied ahead of another section") << copiedAround << false;

    QStringList copiedOutside = all;
    // The first pair still marks the section, and these later copies lie in no section's content,
    // so they do no harm.
    copiedOutside << "; " + Start(Section::MainFiles) << "; " + End(Section::MainFiles);
    QTest::newRow("copied pair outside every section is text") << copiedOutside << true;
}

void TestAnnotatedScript::annotated()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, annotated);
    QCOMPARE(IsAnnotated(ScriptTextForm(lines)), annotated);
}

QTEST_GUILESS_MAIN(TestAnnotatedScript)
#include "tst_annotatedscript.moc"
