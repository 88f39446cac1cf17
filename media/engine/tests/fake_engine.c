/* Stand-in for the engine library with the same two exports; the test picks the answers and reads
   back what the binding handed over. */
#include <stdint.h>
#include <string.h>

static int64_t duration_answer;
static int32_t commit_answer = 1;
static int32_t duration_calls;
static int32_t last_count = -1;
static int64_t last_spans[3][4];
static char last_source[4096];
static char last_destination[4096];

int64_t kavro_multitrack_duration(const int64_t* starts, const int64_t* ins, const int64_t* outs,
                                  int32_t count) {
    ++duration_calls;
    last_count = count;
    /* the arrays hold at least one element, even for no clip */
    for (int32_t i = 0; i < (count > 0 ? (count < 4 ? count : 4) : 1); ++i) {
        last_spans[0][i] = starts[i];
        last_spans[1][i] = ins[i];
        last_spans[2][i] = outs[i];
    }
    return duration_answer;
}

int32_t kavro_commit_export(const char* source, const char* destination) {
    strncpy(last_source, source, sizeof last_source - 1);
    strncpy(last_destination, destination, sizeof last_destination - 1);
    return commit_answer;
}

void fake_engine_answer(int64_t duration, int32_t commit) {
    duration_answer = duration;
    commit_answer = commit;
}

int32_t fake_engine_duration_calls(void) { return duration_calls; }
int32_t fake_engine_last_count(void) { return last_count; }
int64_t fake_engine_last_span(int32_t field, int32_t index) { return last_spans[field][index]; }
const char* fake_engine_last_source(void) { return last_source; }
const char* fake_engine_last_destination(void) { return last_destination; }
