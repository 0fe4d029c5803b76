/* Every kit of the platform, for programs that include one header for all of them. */
#ifndef _BE_H
#define _BE_H

#include <BeBuild.h>
#include <AppKit.h>
#include <InterfaceKit.h>
#include <KernelKit.h>
#include <StorageKit.h>
#include <SupportKit.h>
#include <TranslationKit.h>

#endif /* _BE_H */
