/*
 * Declares the file and colour dialog options as single-bit enumerators combined into Qt flag
 * types. They are registered with the meta-object system inside CommonDialogs so they can serve as
 * published properties, then brought into the global scope together with their enumerators.
 */
#pragma once
// The options of the file and colour dialogs.
#include <QFlags>
#include <QObject>

namespace CommonDialogs {
Q_NAMESPACE

enum TOpenOption {
    ofReadOnly = 1 << 0,
    ofOverwritePrompt = 1 << 1,
    ofHideReadOnly = 1 << 2,
    ofNoChangeDir = 1 << 3,
    ofShowHelp = 1 << 4,
    ofNoValidate = 1 << 5,
    ofAllowMultiSelect = 1 << 6,
    ofExtensionDifferent = 1 << 7,
    ofPathMustExist = 1 << 8,
    ofFileMustExist = 1 << 9,
    ofCreatePrompt = 1 << 10,
    ofShareAware = 1 << 11,
    ofNoReadOnlyReturn = 1 << 12,
    ofNoTestFileCreate = 1 << 13,
    ofNoNetworkButton = 1 << 14,
    ofNoLongNames = 1 << 15,
    ofOldStyleDialog = 1 << 16,
    ofNoDereferenceLinks = 1 << 17,
    ofEnableIncludeNotify = 1 << 18,
    ofEnableSizing = 1 << 19,
    ofDontAddToRecent = 1 << 20,
    ofForceShowHidden = 1 << 21,
};
// Each enumerator is its own bit, so any set combines by OR: ofAllowMultiSelect with
// ofFileMustExist is 1<<6 | 1<<9 = 576.
Q_DECLARE_FLAGS(TOpenOptions, TOpenOption)
Q_FLAG_NS(TOpenOptions)

enum TColorDialogOption {
    cdFullOpen = 1 << 0,
    cdPreventFullOpen = 1 << 1,
    cdShowHelp = 1 << 2,
    cdSolidColor = 1 << 3,
    cdAnyColor = 1 << 4,
};
Q_DECLARE_FLAGS(TColorDialogOptions, TColorDialogOption)
Q_FLAG_NS(TColorDialogOptions)

} // namespace CommonDialogs
// These operators let two enumerators OR straight into the flag type, as the default
// ofHideReadOnly | ofEnableSizing needs.
Q_DECLARE_OPERATORS_FOR_FLAGS(CommonDialogs::TOpenOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(CommonDialogs::TColorDialogOptions)
using CommonDialogs::TOpenOption;
using enum CommonDialogs::TOpenOption;
using CommonDialogs::TOpenOptions;
using CommonDialogs::TColorDialogOption;
using enum CommonDialogs::TColorDialogOption;
using CommonDialogs::TColorDialogOptions;
