/* A stand-in for the engine library's speech calls, steered by the test through the fake_* calls.
   It keeps the engine's rules that callers rely on: one job at a time, prepare resets the cancel
   request and the progress, the output must not exist, a cancel ends the job with -2. */
#include <stdatomic.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>

#define EXPORT __attribute__((visibility("default")))

static atomic_int busy, cancel_requested, progress, holding, entered;
static atomic_int prepare_calls, transcribe_calls, cancel_calls;
static char transcript[8192];
static int32_t result = 1;
static char last_language[256], last_model[4096], last_audio[4096], last_output[4096];
static void (*prepare_hook)(void*);
static void* prepare_hook_user;

static void copy_text(char* target, size_t size, const char* text) {
    snprintf(target, size, "%s", text ? text : "");
}

EXPORT void fake_reset(void) {
    busy = cancel_requested = progress = holding = entered = 0;
    prepare_calls = transcribe_calls = cancel_calls = 0;
    transcript[0] = 0;
    result = 1;
    last_language[0] = last_model[0] = last_audio[0] = last_output[0] = 0;
    prepare_hook = NULL;
    prepare_hook_user = NULL;
}

/* What the next job writes to its output and returns. */
EXPORT void fake_script(const char* text, int32_t code) {
    copy_text(transcript, sizeof transcript, text);
    result = code;
}

/* While held, a job that has written its transcript waits until it is released or cancelled. */
EXPORT void fake_hold(int32_t on) { holding = on; }
EXPORT void fake_set_progress(int32_t percent) { progress = percent; }
EXPORT int32_t fake_entered(void) { return entered; }
EXPORT int32_t fake_prepare_calls(void) { return prepare_calls; }
EXPORT int32_t fake_transcribe_calls(void) { return transcribe_calls; }
EXPORT int32_t fake_cancel_calls(void) { return cancel_calls; }
EXPORT const char* fake_last_language(void) { return last_language; }
EXPORT const char* fake_last_model(void) { return last_model; }
EXPORT const char* fake_last_audio(void) { return last_audio; }
EXPORT const char* fake_last_output(void) { return last_output; }

/* Called at the start of the next prepare, before it resets the cancel request. */
EXPORT void fake_on_prepare(void (*hook)(void*), void* user) {
    prepare_hook = hook;
    prepare_hook_user = user;
}

EXPORT int32_t kavro_ai_prepare(void) {
    ++prepare_calls;
    void (*hook)(void*) = prepare_hook;
    prepare_hook = NULL;
    if (hook) hook(prepare_hook_user);
    if (busy) return 0;
    cancel_requested = 0;
    progress = 0;
    return 1;
}

EXPORT void kavro_ai_cancel(void) {
    ++cancel_calls;
    cancel_requested = 1;
}

EXPORT int32_t kavro_ai_progress(void) { return progress; }

static int32_t run_job(const char* output) {
    if (cancel_requested) return -2;
    struct stat info;
    if (stat(output, &info) == 0) return -1;
    FILE* file = fopen(output, "wx");
    if (!file) return -1;
    fputs(transcript, file);
    fclose(file);
    entered = 1;
    const struct timespec pause = {0, 1000000};
    while (holding && !cancel_requested) nanosleep(&pause, NULL);
    return cancel_requested ? -2 : result;
}

EXPORT int32_t kavro_ai_transcribe(const char* model, const char* audio, const char* language,
                                   const char* output) {
    ++transcribe_calls;
    int expected = 0;
    if (!atomic_compare_exchange_strong(&busy, &expected, 1)) return -1;
    copy_text(last_model, sizeof last_model, model);
    copy_text(last_audio, sizeof last_audio, audio);
    copy_text(last_language, sizeof last_language, language);
    copy_text(last_output, sizeof last_output, output);
    const int32_t code = run_job(output);
    busy = 0;
    return code;
}
