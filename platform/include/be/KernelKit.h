/* Every header of the kernel kit: threads, semaphores, ports, areas, images and file systems. */
#ifndef _KERNEL_KIT_H
#define _KERNEL_KIT_H

#include <BeBuild.h>
#include <OS.h>
#include <debugger.h>
#include <fs_attr.h>
#include <fs_index.h>
#include <fs_info.h>
#include <fs_query.h>
#include <image.h>
#include <perfmon_user.h>
#include <scheduler.h>

#endif /* _KERNEL_KIT_H */
