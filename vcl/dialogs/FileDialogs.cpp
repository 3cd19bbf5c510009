/*
 * Implements the open and save dialogs over a non-native QFileDialog subclass that intercepts
 * accept. Execute copies the component's properties into the dialog and forwards Qt's folder,
 * selection and filter signals to the component's events. It also installs CheckFiles as Check,
 * and accept closes only when Check passes, leaving the names in Chosen. Only an accepted exec
 * with a non-empty Chosen fills Files, FileName, FilterIndex and HistoryList.
 */
#include "vcl/dialogs/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <algorithm>
#include <functional>

#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/ExceptionDisplay.h"
#include "vcl/dialogs/DialogsConsts.h"
#include "vcl/forms/MessageBoxes.h"
#include "vcl/sysutils/ScopeExit.h"

namespace {
const bool registered = (RegisterClasses<TOpenDialog, TSaveDialog>(), true);

// A file dialog that asks its component before it closes on a choice.
class CheckedFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    // Takes the names by reference so it can change them before they are stored; left empty, every
    // choice passes.
    std::function<bool(QStringList&)> Check;
    QStringList Chosen;

    // What the user typed wins over what the list shows selected: Qt keeps a file the name
    // completion selected while the user typed on to another name.
    QStringList TypedFiles() const {
        // Finds Qt's own file name edit by its object name; if it is absent or blank, the list
        // selection is used.
        const QLineEdit* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString text = edit ? edit->text().trimmed() : QString();
        if (text.isEmpty()) return selectedFiles();
        QStringList names;
        // Several names arrive as "a.txt" "b.txt"; each quoted part becomes one name, and text
        // outside the quotes is dropped.
        if (text.contains(QLatin1Char('"'))) {
            static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
            for (auto it = quoted.globalMatch(text); it.hasNext();)
                names << it.next().captured(1);
        } else {
            names << text;
        }
        QStringList files;
        const QDir folder = directory();
        for (const QString& name : names)
            files << (QFileInfo(name).isAbsolute() ? name : folder.absoluteFilePath(name));
        return files;
    }

    void accept() override {
        QStringList files = TypedFiles();
        // A folder typed or picked is opened, as the dialog itself does.
        if (files.size() == 1 && QFileInfo(files.first()).isDir()) {
            QFileDialog::accept();
            return;
        }
        bool ok = true;
        try {
            // An exception from the check or an OnCanClose handler is reported, and the dialog
            // stays open instead of leaving exec.
            ok = !Check || Check(files);
        } catch (...) {
            ok = false;
            ApplicationHandleException(nullptr);
        }
        if (!ok) return;
        Chosen = files;
        // Goes to QDialog::accept directly, skipping QFileDialog's own acceptance, because Chosen
        // already holds the checked names.
        QDialog::accept();
    }
};

QString Fmt(const char* Text, const QString& Arg) {
    return QString::fromLatin1(Text).arg(Arg);
}
} // namespace

TOpenDialog::TOpenDialog(TComponent* AOwner)
    : TCommonDialog(AOwner), files_(std::make_unique<TStringList>()),
      historyList_(std::make_unique<TStringList>()) {}

TOpenDialog::~TOpenDialog() = default;

String TOpenDialog::DefaultTitle() const {
    return QString::fromLatin1(DialogsConsts::SOpenTitle);
}

String TSaveDialog::DefaultTitle() const {
    return QString::fromLatin1(DialogsConsts::SSaveTitle);
}

QStringList TOpenDialog::NameFilters(const String& Filter) {
    QStringList filters;
    const QStringList parts = Filter.split(QLatin1Char('|'));
    // Walks name/pattern pairs, ignoring an unpaired trailing part, so "Text|*.txt|All" gives only
    // the "Text" filter.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        const QString patterns =
            parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        // A name that already shows its patterns keeps them; Qt reads the patterns from the parentheses.
        const int open = name.lastIndexOf(QLatin1Char('('));
        // For example "Text (*.txt)|*.txt" loses "(*.txt)" here and gets it back from the
        // patterns, so the parentheses never double.
        if (open >= 0 && name.endsWith(QLatin1Char(')'))) name = name.left(open).trimmed();
        filters << QStringLiteral("%1 (%2)").arg(name, patterns.trimmed());
    }
    return filters;
}

bool TOpenDialog::Execute() {
    CheckedFileDialog dialog(ParentWindow(), title_.isEmpty() ? DefaultTitle() : title_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The overwrite question is the component's own message box.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(IsSaveDialog() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets the user type names of files that do not exist yet; whether they must exist is
    // left to CheckFiles.
    dialog.setFileMode(options_ & ofAllowMultiSelect ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
    if (options_ & ofForceShowHidden) dialog.setFilter(dialog.filter() | QDir::Hidden);
    const QFileInfo current(fileName_);
    QString dir = initialDir_;
    // With no InitialDir, an absolute FileName supplies the starting folder; a relative one only
    // preselects its name.
    if (dir.isEmpty() && !fileName_.isEmpty() && current.isAbsolute()) dir = current.absolutePath();
    if (!dir.isEmpty()) dialog.setDirectory(dir);
    if (!fileName_.isEmpty()) dialog.selectFile(current.fileName());
    const QStringList filters = NameFilters(filter_);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FilterIndex counts from 1 and is clamped into range: 0 selects the first filter, and 5
        // selects the third of three.
        dialog.selectNameFilter(filters.value(std::clamp(filterIndex_, 1, int(filters.size())) - 1));
    }
    if (historyList_->Count() > 0)
        dialog.setHistory(historyList_->Text().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    dialog.Check = [this](QStringList& Files) { return CheckFiles(Files); };
    QObject::connect(&dialog, &QFileDialog::directoryEntered, this, [this] { DoFolderChange(); });
    QObject::connect(&dialog, &QFileDialog::currentChanged, this, [this] { DoSelectionChange(); });
    QObject::connect(&dialog, &QFileDialog::filterSelected, this, [this, filters](const QString& Name) {
        filterIndex_ = int(filters.indexOf(Name)) + 1;
        DoTypeChange();
    });
    dialog_ = &dialog;
    // Clears Dialog() however Execute leaves, exceptions included, since the dialog lives on the
    // stack.
    const mox::sysutils::ScopeExit reset([this] { dialog_ = nullptr; });
    DoShow();
    const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.Chosen.isEmpty();
    DoClose();
    if (!accepted) return false;
    files_->Clear();
    for (const QString& file : dialog.Chosen)
        files_->Add(QDir::toNativeSeparators(file));
    fileName_ = files_->Strings(0);
    if (!filters.isEmpty()) filterIndex_ = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    const QString folder = QFileInfo(fileName_).absolutePath();
    // The chosen folder goes to the front only when HistoryList does not already hold it.
    if (historyList_->IndexOf(folder) < 0) historyList_->Insert(0, folder);
    return true;
}

bool TOpenDialog::CheckFiles(QStringList& Files) {
    // Names are adjusted in place before any check, so the existence and overwrite tests, and
    // Files later, see the final names.
    for (QString& file : Files) {
        // "name." asks for no extension at all; "name" gets the default one.
        if (file.endsWith(QLatin1Char('.')))
            file.chop(1);
        else if (!defaultExt_.isEmpty() && QFileInfo(file).suffix().isEmpty())
            file += QLatin1Char('.') + defaultExt_;
    }
    // ofExtensionDifferent is cleared on every attempt, then set if any name's extension differs
    // from DefaultExt, ignoring case.
    options_ &= ~TOpenOptions(ofExtensionDifferent);
    for (const QString& file : Files) {
        const QFileInfo info(file);
        if (!defaultExt_.isEmpty() && info.suffix().compare(defaultExt_, Qt::CaseInsensitive) != 0)
            options_ |= ofExtensionDifferent;
        // Either existence option requires the containing folder; the first failing name shows its
        // message and ends the loop.
        if ((options_ & (ofPathMustExist | ofFileMustExist)) && !QFileInfo(info.absolutePath()).isDir()) {
            MessageDlg(Fmt(DialogsConsts::SPathNotFound, QDir::toNativeSeparators(info.absolutePath())),
                       mtWarning, mbOK);
            return false;
        }
        if ((options_ & ofFileMustExist) && !info.exists()) {
            MessageDlg(Fmt(DialogsConsts::SFileNotFound, info.fileName()), mtWarning, mbOK);
            return false;
        }
        if (IsSaveDialog() && (options_ & ofOverwritePrompt) && info.exists() &&
            MessageDlg(Fmt(DialogsConsts::SOverwrite, QDir::toNativeSeparators(file)), mtWarning,
                       mbYes | mbNo) != mrYes)
            return false;
        if (!IsSaveDialog() && (options_ & ofCreatePrompt) && !info.exists() &&
            MessageDlg(Fmt(DialogsConsts::SCreateFile, info.fileName()), mtConfirmation, mbYes | mbNo) !=
                mrYes)
            return false;
    }
    return CanClose();
}

bool TOpenDialog::CanClose() {
    bool canClose = true;
    if (OnCanClose) OnCanClose(this, canClose);
    return canClose;
}

void TOpenDialog::DoFolderChange() {
    if (OnFolderChange) OnFolderChange(this);
}

void TOpenDialog::DoSelectionChange() {
    if (OnSelectionChange) OnSelectionChange(this);
}

void TOpenDialog::DoTypeChange() {
    if (OnTypeChange) OnTypeChange(this);
}
