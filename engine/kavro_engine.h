// Public C interface of the native engine library kavro_engine.
//
// The application opens the library at run time and resolves each function by name; the
// function pointer types below match the exports one for one. Text crosses as NUL-terminated
// UTF-8, durations as signed 64-bit milliseconds in caller-owned arrays, counts as signed
// 32-bit. Nothing returned must be freed by the caller and no exception leaves a call.
#ifndef KAVRO_ENGINE_H
#define KAVRO_ENGINE_H

#include <stdint.h>

#if defined(KAVRO_ENGINE_BUILD)
#define KAVRO_ENGINE_API __attribute__((visibility("default")))
#else
#define KAVRO_ENGINE_API
#endif

#ifdef __cplusplus
#define KAVRO_ENGINE_NOEXCEPT noexcept
extern "C" {
#else
#define KAVRO_ENGINE_NOEXCEPT
#endif

/* Result codes of the speech job and of the commit. */
enum {
    KAVRO_ENGINE_DONE = 1,
    KAVRO_ENGINE_REFUSED = 0,
    KAVRO_ENGINE_FAILED = -1,
    KAVRO_ENGINE_CANCELLED = -2
};

/* At most this many clips, and no time nor result beyond 60 hours. */
#define KAVRO_ENGINE_MAX_CLIPS 500
#define KAVRO_ENGINE_MAX_DURATION_MS INT64_C(216000000)

/* End of the latest clip (start + out - in) in ms, 0 for count 0, or -1 when the input is invalid. */
KAVRO_ENGINE_API int64_t kavro_multitrack_duration(const int64_t* starts, const int64_t* ins,
                                                   const int64_t* outs, int32_t count) KAVRO_ENGINE_NOEXCEPT;

/* Sum of all clip lengths (out - in) in ms, 0 for count 0, or -1 when the input is invalid. */
KAVRO_ENGINE_API int64_t kavro_timeline_duration(const int64_t* ins, const int64_t* outs,
                                                 int32_t count) KAVRO_ENGINE_NOEXCEPT;

/* Moves source onto destination, never replacing an existing destination (also across file
   systems). 1 when the file was moved, 0 otherwise; both files are then as they were. */
KAVRO_ENGINE_API int32_t kavro_commit_export(const char* source,
                                             const char* destination) KAVRO_ENGINE_NOEXCEPT;

/* 1 when no speech job runs (the cancel request and the progress are then reset), 0 otherwise. */
KAVRO_ENGINE_API int32_t kavro_ai_prepare(void) KAVRO_ENGINE_NOEXCEPT;

/* Asks the running (or next unprepared) speech job to stop; harmless when none runs. */
KAVRO_ENGINE_API void kavro_ai_cancel(void) KAVRO_ENGINE_NOEXCEPT;

/* Progress of the speech job in percent, 0 to 100. */
KAVRO_ENGINE_API int32_t kavro_ai_progress(void) KAVRO_ENGINE_NOEXCEPT;

/* Recognises the speech of a raw audio file (32-bit float little-endian, mono, 16 kHz) with the
   given model and language ("auto", a language code, optionally prefixed "translate:") and writes
   one "start TAB end TAB text" line (ms, CR LF) per segment to output, which must not exist.
   1 done, -1 refused or failed, -2 cancelled. */
KAVRO_ENGINE_API int32_t kavro_ai_transcribe(const char* model_path, const char* audio_path,
                                             const char* language,
                                             const char* output_path) KAVRO_ENGINE_NOEXCEPT;

typedef int64_t (*kavro_multitrack_duration_fn)(const int64_t*, const int64_t*, const int64_t*, int32_t);
typedef int64_t (*kavro_timeline_duration_fn)(const int64_t*, const int64_t*, int32_t);
typedef int32_t (*kavro_commit_export_fn)(const char*, const char*);
typedef int32_t (*kavro_ai_prepare_fn)(void);
typedef void (*kavro_ai_cancel_fn)(void);
typedef int32_t (*kavro_ai_progress_fn)(void);
typedef int32_t (*kavro_ai_transcribe_fn)(const char*, const char*, const char*, const char*);

#ifdef __cplusplus
}
#endif

#endif
