/*
 * BPrintJob: pages that a program draws, sent to a printer.
 * The class is declared here by name; the kit does not provide it yet.
 */
#ifndef _PRINT_JOB_H
#define _PRINT_JOB_H

#include <BeBuild.h>
#include <Picture.h>
#include <Rect.h>

class BPrintJob;

#endif /* _PRINT_JOB_H */
