/*
 * BClipboard: the desktop's clipboard, and named clipboards of the kit's programs.
 */
#ifndef _CLIPBOARD_H
#define _CLIPBOARD_H

#include <BeBuild.h>
#include <Messenger.h>
#include <Locker.h>

class BClipboard;

#endif /* _CLIPBOARD_H */
