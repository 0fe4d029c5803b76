/*
 * Build settings every public header starts from: the release the kit answers as, the
 * compatibility switches older programs test, the export and import markers of shared code,
 * and the names of the kits' classes, declared ahead so that a header may name a class it does
 * not include (a BMessage* in Looper.h, say).
 *
 * The kit answers as the fifth release. Symbols are exported by default on Linux, so _EXPORT
 * and _IMPORT only make the visibility explicit for code built with -fvisibility=hidden.
 */
#ifndef _BE_BUILD_H
#define _BE_BUILD_H

#define B_BEOS_VERSION_4 0x0400
#define B_BEOS_VERSION_4_5 0x0450
#define B_BEOS_VERSION_5 0x0500
#define B_BEOS_VERSION B_BEOS_VERSION_5

/* Code written for earlier releases builds against this one. */
#define _PR2_COMPATIBLE_ 1
#define _PR3_COMPATIBLE_ 1
#define _R4_COMPATIBLE_ 1
#define _R4_5_COMPATIBLE_ 1
#define _R5_COMPATIBLE_ 1

#if defined(__GNUC__) || defined(__clang__)
#define _EXPORT __attribute__((visibility("default")))
#define _IMPORT
#define _PACKED __attribute__((packed))
#define _UNUSED(argument) argument __attribute__((unused))
#else
#define _EXPORT
#define _IMPORT
#define _PACKED
#define _UNUSED(argument) argument
#endif

#ifdef __cplusplus

/* Support kit */
class BArchivable;
class BAutolock;
class BBlockCache;
class BBufferIO;
class BDataIO;
class BFlattenable;
class BList;
class BLocker;
class BMallocIO;
class BMemoryIO;
class BPositionIO;
class BStopWatch;
class BString;

/* App kit */
class BApplication;
class BClipboard;
class BCursor;
class BHandler;
class BInvoker;
class BLooper;
class BMessage;
class BMessageFilter;
class BMessageQueue;
class BMessageRunner;
class BMessenger;
class BPropertyInfo;
class BRoster;

/* Interface kit */
class BAbstractLayout;
class BAlert;
class BAlignment;
class BBitmap;
class BBox;
class BButton;
class BCardLayout;
class BCardView;
class BChannelControl;
class BChannelSlider;
class BCheckBox;
class BColorControl;
class BControl;
class BControlLook;
class BDeskbar;
class BDragger;
class BFont;
class BGridLayout;
class BGridView;
class BGroupLayout;
class BGroupView;
class BInputDevice;
class BLayout;
class BLayoutItem;
class BLayoutUtils;
class BListItem;
class BListView;
class BMenu;
class BMenuBar;
class BMenuField;
class BMenuItem;
class BMultiChannelControl;
class BOptionControl;
class BOptionPopUp;
class BOutlineListView;
class BPicture;
class BPictureButton;
class BPoint;
class BPolygon;
class BPopUpMenu;
class BPrintJob;
class BRadioButton;
class BRect;
class BRegion;
class BScreen;
class BScrollBar;
class BScrollView;
class BSeparatorView;
class BSeparatorItem;
class BShape;
class BShapeIterator;
class BShelf;
class BSize;
class BSlider;
class BSpaceLayoutItem;
class BSplitView;
class BStatusBar;
class BStringItem;
class BStringView;
class BTab;
class BTabView;
class BTextControl;
class BTextView;
class BTwoDimensionalLayout;
class BView;
class BWindow;

/* Storage kit */
class BAppFileInfo;
class BDirectory;
class BEntry;
class BEntryList;
class BFile;
class BFilePanel;
class BMimeType;
class BNode;
class BNodeInfo;
class BPath;
class BQuery;
class BRefFilter;
class BResourceStrings;
class BResources;
class BStatable;
class BSymLink;
class BVolume;
class BVolumeRoster;
struct entry_ref;
struct node_ref;

#endif /* __cplusplus */

#endif /* _BE_BUILD_H */
