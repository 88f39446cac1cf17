#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "bench/run_cost.h"

namespace kavro::bench {

// Runs ffmpeg to completion and returns its standard error; a failure throws.
QString runFfmpeg(const QStringList& arguments);

// The SSIM of two videos' pictures, frames paired by their number at `fps`.
double ssim(const QString& first, const QString& second, int fps);

// How much longer the sound stream lasts than the picture stream, in ms (negative: shorter).
double soundMinusPictureMs(const QString& file);

// The largest step within 5 ms of each seam (timeline ms).
std::vector<float> seamSteps(const std::vector<float>& samples, const std::vector<std::int64_t>& seamsMs);

}  // namespace kavro::bench
