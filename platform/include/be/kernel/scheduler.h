/*
 * Scheduling: the priority that suits a thread's kind of work, and how late the system may
 * run it.
 */
#ifndef _BE_SCHEDULER_H
#define _BE_SCHEDULER_H

#include <BeBuild.h>
#include <OS.h>
#include <SupportDefs.h>

typedef enum be_task_flags {
	B_DEFAULT_MEDIA_PRIORITY = 0x000,
	B_OFFLINE_PROCESSING = 0x001,
	B_STATUS_RENDERING = 0x002,
	B_USER_INPUT_HANDLING = 0x004,
	B_LIVE_VIDEO_MANIPULATION = 0x008,
	B_VIDEO_PLAYBACK = 0x010,
	B_VIDEO_RECORDING = 0x020,
	B_LIVE_AUDIO_MANIPULATION = 0x040,
	B_AUDIO_PLAYBACK = 0x080,
	B_AUDIO_RECORDING = 0x100,
	B_LIVE_3D_RENDERING = 0x200,
	B_NUMBER_CRUNCHING = 0x400,
	B_MIDI_PROCESSING = 0x800
} be_task_flags;

#ifdef __cplusplus
extern "C" {
#endif

// A priority for work of the kinds in taskFlags, done periodHz times a second (0: not
// periodic), each time taking length, with jitter allowed.
int32 suggest_thread_priority(
	uint32 taskFlags, int32 periodHz, bigtime_t jitter, bigtime_t length);
// The longest a ready thread may wait for a processor, as measured on this system.
bigtime_t estimate_max_scheduling_latency(thread_id thread);

#ifdef __cplusplus
}
#endif

#endif /* _BE_SCHEDULER_H */
