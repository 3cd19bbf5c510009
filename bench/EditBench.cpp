// Per-keystroke latency of the library edit on its real widget: the key events go through the
// control's message handling, the picture check and the line edit, as typing does. Three subjects:
// the date picture, the demo's colour picture, and 200 characters against "*{#,?}"; each beside a
// plain TEdit (no picture) and a QLineEdit with an equivalent validator. Prints the median and the
// worst keystroke of each, the typical-latency goal (under 1 ms, none over 25 ms), and ratio lines
// of the median rates.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "lib/moxStdCtrls.h"
#include "vcl/Forms.h"
#include "vcl/SysUtils.h"

namespace {

struct Subject {
    std::string name;
    String picture;
    String expression;
    QStringList inputs; // each typed into an empty edit
};

struct Latency {
    double median = 0; // microseconds
    double worst = 0;
    long keys = 0;
};

// Types every input into Widget (emptied by Clear first), timing each key press and release.
Latency Measure(QWidget* Widget, const QStringList& Inputs, const std::function<void()>& Clear, int Rounds) {
    std::vector<double> times;
    QElapsedTimer timer;
    for (int round = 0; round < Rounds; ++round) {
        for (const QString& input : Inputs) {
            Clear();
            for (const QChar c : input) {
                const int key = c.toUpper().unicode();
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
                QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
                timer.start();
                QApplication::sendEvent(Widget, &press);
                QApplication::sendEvent(Widget, &release);
                times.push_back(double(timer.nsecsElapsed()) / 1000.0);
            }
        }
    }
    std::sort(times.begin(), times.end());
    Latency latency;
    latency.keys = long(times.size());
    if (!times.empty()) {
        latency.median = times[times.size() / 2];
        latency.worst = times.back();
    }
    return latency;
}

void Report(const std::string& what, const Latency& l) {
    std::printf("  %-34s %7ld keys  median %8.1f us  worst %9.1f us  %s\n", what.c_str(), l.keys, l.median, l.worst,
                l.median < 1000 && l.worst < 25000 ? "(within goal)" : "(OVER GOAL)");
}

std::vector<Subject> Subjects() {
    FormatSettings.ShortDateFormat = "m/d/yyyy";
    FormatSettings.DateSeparator = u'/';
    std::vector<Subject> subjects;
    Subject date{"date picture", DatePicture(true),
                 "(?:0[1-9]|1[012]?|[2-9])/(?:0[1-9]|1[0-9]?|2[0-9]?|3[01]?)/[0-9]{4}", {}};
    for (int i = 0; i < 60; ++i) date.inputs << QString("%1/%2/%3").arg(1 + i % 12).arg(1 + i % 28).arg(1990 + i);
    subjects.push_back(date);
    Subject colour{"colour picture", "{Red,Gr{ay,een},B{l{ack,ue},rown},White,Yellow}",
                   "(?:Red|Gr(?:ay|een)|B(?:l(?:ack|ue)|rown)|White|Yellow)", {}};
    for (int i = 0; i < 20; ++i) colour.inputs << "Green" << "Blue" << "Yellow" << "Brown";
    subjects.push_back(colour);
    Subject repeat{"200 characters against *{#,?}", "*{#,?}", "[0-9A-Za-z]*", {}};
    QString long200;
    for (int i = 0; i < 200; ++i) long200 += i % 3 ? QChar(u'a' + i % 26) : QChar(u'0' + i % 10);
    for (int i = 0; i < 3; ++i) repeat.inputs << long200;
    subjects.push_back(repeat);
    return subjects;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    TForm form(nullptr);
    form.SetBounds(0, 0, 600, 200);
    auto* mox = new TmoxEdit(&form);
    mox->SetParent(&form);
    mox->SetBounds(10, 10, 400, 21);
    mox->ButtonFirst()->SetVisible(true);
    auto* plain = new TEdit(&form);
    plain->SetParent(&form);
    plain->SetBounds(10, 40, 400, 21);
    form.Show();
    QLineEdit line;
    line.resize(400, 21);
    line.show();
    QApplication::processEvents();

    for (const Subject& subject : Subjects()) {
        mox->Picture()->SetPictureMask(subject.picture);
        QRegularExpressionValidator validator(QRegularExpression(subject.expression));
        line.setValidator(&validator);
        std::printf("%s, %d rounds:\n", subject.name.c_str(), rounds);
        const Latency ours = Measure(mox->Handle(), subject.inputs, [&] { mox->SetText(String()); }, rounds);
        const Latency edit = Measure(plain->Handle(), subject.inputs, [&] { plain->SetText(String()); }, rounds);
        const Latency qt = Measure(&line, subject.inputs, [&] { line.clear(); }, rounds);
        line.setValidator(nullptr);
        Report("TmoxEdit with the picture", ours);
        Report("TEdit without picture", edit);
        Report("QLineEdit with a validator", qt);
        mox::bench::PrintComparison("keystrokes, " + subject.name + ", TmoxEdit vs QLineEdit with validator",
                                    ours.keys, "TmoxEdit keys/s", 1e6 / ours.median, "QLineEdit keys/s",
                                    1e6 / qt.median);
        mox::bench::PrintComparison("keystrokes, " + subject.name + ", TmoxEdit vs plain TEdit", ours.keys,
                                    "TmoxEdit keys/s", 1e6 / ours.median, "TEdit keys/s", 1e6 / edit.median);
    }
    return 0;
}
