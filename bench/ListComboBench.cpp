// The list box with images on 10 000 items beside a plain QListWidget with icons: filling it while
// its window exists (each item measured as it comes), making its window (every item measured),
// one quick-search key that lands near the end (beside Qt's own keyboard search), and deleting
// 1 000 items widest first (each deletion finds the next widest). Then the font combo: building
// its list for each FontDevice and FontTypes, and a combo showing samples made and painted beside
// a QFontComboBox. The families are whatever the machine has installed (the count is printed;
// fonts-noto-core gives a few hundred).
#include <QApplication>
#include <QElapsedTimer>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QListWidget>
#include <QPixmap>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "lib/moxListCombo.h"
#include "vcl/Forms.h"

namespace {

// Number of items in every list and the item count per fill or create iteration.
constexpr int ItemCount = 10000;
// Items deleted per iteration, and the item count for the delete step.
constexpr int Deleted = 1000;

// Item texts of varied widths; the last hundred begin with "z", so that a search for "z" lands
// near the end.
QStringList ItemTexts() {
    // Item i = 3 gives "item 00003 " followed by 51 x characters, because (3 * 37) % 60 = 51, so
    // widths vary from 0 to 59 x characters. Items 9900 to 9999 begin with "zeta", and SearchList
    // checks that the search lands on row 9900.
    QStringList texts;
    for (int i = 0; i < ItemCount; ++i) {
        const QString word = i >= ItemCount - 100 ? QStringLiteral("zeta") : QStringLiteral("item");
        texts << QStringLiteral("%1 %2 %3")
                     .arg(word)
                     .arg(i, 5, 10, QLatin1Char('0'))
                     .arg(QString((i * 37) % 60, u'x'));
    }
    return texts;
}

// Four solid 16 x 16 squares in the same colour order as Icons, so both lists show the same
// picture for the same index modulo 4.
std::unique_ptr<TImageList> Images() {
    auto list = std::make_unique<TImageList>(16, 16);
    for (TColor colour : {clRed, clGreen, clBlue, clYellow}) {
        TBitmap bitmap(16, 16);
        bitmap.Canvas()->Brush()->SetColor(colour);
        bitmap.Canvas()->FillRect(Rect(0, 0, 16, 16));
        list->Add(&bitmap, nullptr);
    }
    return list;
}

QList<QIcon> Icons() {
    QList<QIcon> icons;
    for (Qt::GlobalColor colour : {Qt::red, Qt::green, Qt::blue, Qt::yellow}) {
        QPixmap pixmap(16, 16);
        pixmap.fill(colour);
        icons << QIcon(pixmap);
    }
    return icons;
}

// A single shown form serves as parent for every list and combo. The image list and texts are
// built once and outlive each list.
struct Fixture {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    std::unique_ptr<TImageList> images = Images();
    QStringList texts = ItemTexts();
    Fixture() {
        form->SetBounds(0, 0, 400, 400);
        form->Show();
    }
    // The list is created with no owner or parent, so the caller decides when it gets a window.
    // That choice is what separates the fill measurement from the create measurement.
    TmoxListBox* NewList() {
        auto* list = new TmoxListBox(nullptr);
        list->SetBounds(0, 0, 300, 300);
        list->SetImages(images.get());
        // Images by item, modulo the list's four.
        list->OnGetItemParams = [](TObject*, int Index, TOwnerDrawState, TFont*, TColor&, int& Image,
                                   int& State, int&) {
            Image = Index % 4;
            State = -1;
        };
        return list;
    }
};

// Set in main before any benchmark runs, because the benchmark functions take no fixture argument.
Fixture* fixture = nullptr;

QListWidget* NewQList(QWidget* Parent) {
    auto* list = new QListWidget(Parent);
    list->resize(300, 300);
    return list;
}

// The window exists before timing resumes, so only adding items to a live list is measured.
// Destroying the list is excluded as well.
void FillList(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TmoxListBox> list(fixture->NewList());
        list->SetParent(fixture->form.get());
        list->HandleNeeded();
        state.ResumeTiming();
        for (const QString& text : fixture->texts)
            list->Items()->Add(text);
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * ItemCount);
}

// The list's construction and its destruction are paused, so only the item insertions are timed.
void FillQList(benchmark::State& state) {
    const QList<QIcon> icons = Icons();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<QListWidget> list(NewQList(fixture->form->Handle()));
        state.ResumeTiming();
        for (int i = 0; i < ItemCount; ++i)
            new QListWidgetItem(icons[i % 4], fixture->texts[i], list.get());
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * ItemCount);
}

// Items are added while the list has no window. The timed part is SetParent plus HandleNeeded,
// which makes the window with every item already present.
void CreateList(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TmoxListBox> list(fixture->NewList());
        for (const QString& text : fixture->texts)
            list->Items()->Add(text);
        state.ResumeTiming();
        list->SetParent(fixture->form.get());
        list->HandleNeeded();
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * ItemCount);
}

// Constructing the widget and inserting every item are both inside the timed part; only the delete
// is paused.
void CreateQList(benchmark::State& state) {
    const QList<QIcon> icons = Icons();
    for (auto _ : state) {
        auto* list = NewQList(fixture->form->Handle());
        for (int i = 0; i < ItemCount; ++i)
            new QListWidgetItem(icons[i % 4], fixture->texts[i], list);
        state.PauseTiming();
        delete list;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * ItemCount);
}

// The key code is always Qt::Key_Z, whatever Key holds; the event text carries the character
// itself.
void SendKey(QWidget* Widget, QChar Key) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QString(Key));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Z, Qt::NoModifier, QString(Key));
    QApplication::sendEvent(Widget, &press);
    QApplication::sendEvent(Widget, &release);
}

// The list is filled and parented once. Before each key, outside timing, it receives the message
// its search timer would deliver and is reset to row 0.
void SearchList(benchmark::State& state) {
    std::unique_ptr<TmoxListBox> list(fixture->NewList());
    for (const QString& text : fixture->texts)
        list->Items()->Add(text);
    list->SetParent(fixture->form.get());
    QWidget* widget = list->Handle();
    for (auto _ : state) {
        state.PauseTiming();
        list->Perform(WM_TIMER, mox::listcombo::SearchTimerId);
        list->SetItemIndex(0);
        state.ResumeTiming();
        SendKey(widget, u'z');
    }
    // Only the last search is checked. An error marks the run, and the reporter then leaves it out
    // of the rates.
    if (list->ItemIndex() != ItemCount - 100) state.SkipWithError("the search did not land");
    state.SetItemsProcessed(state.iterations());
}

// keyboardSearch with an empty string clears the text Qt accumulates between keys, so "z" is
// searched on its own each time.
void SearchQList(benchmark::State& state) {
    std::unique_ptr<QListWidget> list(NewQList(fixture->form->Handle()));
    list->addItems(fixture->texts);
    for (auto _ : state) {
        state.PauseTiming();
        list->setCurrentRow(0);
        list->keyboardSearch(QString());
        state.ResumeTiming();
        list->keyboardSearch(QStringLiteral("z"));
    }
    state.SetItemsProcessed(state.iterations());
}

// The rows of the items from the widest down, as rows of the list shrinking one by one.
std::vector<int> WidestFirst(TmoxListBox* List) {
    std::vector<int> order(std::size_t(List->Items()->Count()));
    std::iota(order.begin(), order.end(), 0);
    std::vector<int> widths;
    for (int i = 0; i < List->Items()->Count(); ++i)
        widths.push_back(List->MeasureItemWidth(i));
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return widths[std::size_t(a)] > widths[std::size_t(b)]; });
    order.resize(Deleted);
    std::vector<int> rows;
    for (std::size_t k = 0; k < order.size(); ++k) {
        int row = order[k];
        // This is quadratic in Deleted, about 500 000 comparisons, and runs outside any timed
        // part.
        for (std::size_t j = 0; j < k; ++j)
            if (order[j] < order[k]) --row;
        rows.push_back(row);
    }
    return rows;
}

// The list has a window before the widths are measured. Only the 1000 Delete calls are timed.
void DeleteList(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TmoxListBox> list(fixture->NewList());
        for (const QString& text : fixture->texts)
            list->Items()->Add(text);
        list->SetParent(fixture->form.get());
        list->HandleNeeded();
        const std::vector<int> rows = WidestFirst(list.get());
        state.ResumeTiming();
        for (int row : rows)
            list->Items()->Delete(row);
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Deleted);
}

// The rows come once from a list box built with the same texts, so the Qt list deletes the same
// texts in the same order. takeItem detaches the row, and delete frees it.
void DeleteQList(benchmark::State& state) {
    std::vector<int> rows;
    {
        std::unique_ptr<TmoxListBox> list(fixture->NewList());
        for (const QString& text : fixture->texts)
            list->Items()->Add(text);
        rows = WidestFirst(list.get());
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<QListWidget> list(NewQList(fixture->form->Handle()));
        list->addItems(fixture->texts);
        state.ResumeTiming();
        for (int row : rows)
            delete list->takeItem(row);
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Deleted);
}

// The combo and its window are made once, so only BuildFontList is timed. The families counter
// records how many entries this device and type setting produced. The parent is cleared before the
// combo goes out of scope.
void BuildFonts(benchmark::State& state, TFontDevice Device, TFontTypes Types) {
    TmoxFontComboBox combo(nullptr);
    combo.SetFontDevice(Device);
    combo.SetFontTypes(Types);
    combo.SetParent(fixture->form.get());
    combo.HandleNeeded();
    for (auto _ : state)
        combo.BuildFontList();
    state.SetItemsProcessed(state.iterations());
    state.counters["families"] = combo.Items()->Count();
    combo.SetParent(nullptr);
}

// Creating the combo, making its window, dropping it down and processing the resulting events are
// all timed; only deletion is paused.
void SampleFontCombo(benchmark::State& state) {
    for (auto _ : state) {
        auto* combo = new TmoxFontComboBox(nullptr);
        combo->SetShowStyle(fssFontSample);
        combo->SetParent(fixture->form.get());
        combo->HandleNeeded();
        combo->SetDroppedDown(true);
        QApplication::processEvents();
        combo->SetDroppedDown(false);
        state.PauseTiming();
        delete combo;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}

// Follows the same steps as SampleFontCombo with Qt's own font combo.
void QtFontCombo(benchmark::State& state) {
    for (auto _ : state) {
        auto* combo = new QFontComboBox(fixture->form->Handle());
        combo->show();
        combo->showPopup();
        QApplication::processEvents();
        combo->hidePopup();
        state.PauseTiming();
        delete combo;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}

// Indexed by the integers main casts to TFontDevice and TFontTypes.
const char* const DeviceNames[] = {"fdScreen", "fdPrinter", "fdBoth"};
const char* const TypeNames[] = {"ftAll", "ftTrueType", "ftFixedPitch"};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    Fixture shared;
    fixture = &shared;
    benchmark::RegisterBenchmark("listbox/fill", FillList)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("qlistwidget/fill", FillQList)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("listbox/create", CreateList)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("qlistwidget/create", CreateQList)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("listbox/search", SearchList)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("qlistwidget/search", SearchQList)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("listbox/delete", DeleteList)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("qlistwidget/delete", DeleteQList)->Unit(benchmark::kMillisecond);
    for (int device = 0; device < 3; ++device)
        for (int types = 0; types < 3; ++types)
            benchmark::RegisterBenchmark(
                (std::string("fontlist/") + DeviceNames[device] + "/" + TypeNames[types]).c_str(), BuildFonts,
                TFontDevice(device), TFontTypes(types))
                ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("fontcombo/samples", SampleFontCombo)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("qfontcombobox", QtFontCombo)->Unit(benchmark::kMillisecond);

    const std::map<std::string, double> rates = mox::bench::RunBenchmarks(argc, argv);
    // Returns 0 for a benchmark that did not run, which PrintComparison turns into a ratio of 0.
    auto rate = [&](const std::string& name) {
        const auto found = rates.find(name);
        return found == rates.end() ? 0.0 : found->second;
    };
    for (const char* step : {"fill", "create", "delete"}) {
        // The delete step counts 1000 items, while fill and create count every item.
        const long items = std::string(step) == "delete" ? Deleted : ItemCount;
        mox::bench::PrintComparison(std::string("list box with images ") + step + " vs QListWidget", items,
                                    std::string("listbox/") + step, rate(std::string("listbox/") + step),
                                    std::string("qlistwidget/") + step,
                                    rate(std::string("qlistwidget/") + step));
    }
    const double search = rate("listbox/search");
    // 1000 divided by keys per second gives milliseconds per key, so 2000 keys per second prints
    // 0.500 ms.
    std::printf("quick-search key near the end of %d items: %.3f ms (goal: under 16 ms)\n", ItemCount,
                search > 0 ? 1000.0 / search : 0.0);
    mox::bench::PrintComparison("quick-search key vs QListWidget keyboardSearch", 1, "listbox/search", search,
                                "qlistwidget/search", rate("qlistwidget/search"));
    // The number of installed families decides how large the font lists are, so it is printed next
    // to their timings.
    std::printf("font families installed: %d%s\n", int(QFontDatabase::families().size()),
                QFontDatabase::families().size() < 100 ? " (install fonts-noto-core for a few hundred)" : "");
    mox::bench::PrintComparison("font combo with samples made and dropped vs QFontComboBox (goal: within 2x)",
                                1, "fontcombo/samples", rate("fontcombo/samples"), "qfontcombobox",
                                rate("qfontcombobox"));
    return 0;
}
