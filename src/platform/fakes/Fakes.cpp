#include "platform/fakes/Fakes.h"

#include <cmath>

#include "platform/Trace.h"

namespace dt {

void RecordingAnalytics::init(const std::string& id, int flag) {
    trackingId = id;
    ++initCalls;
}

void RecordingAnalytics::event(const std::string& name, const std::string& value) {
    events.emplace_back(name, value);
    if (trace_) trace_->line("event " + name + " " + value);
}

void RecordingLinks::open(const std::string& url) {
    if (isSafeLink(url)) {
        opened.push_back(url);
    } else {
        refused.push_back(url);
    }
}

void SilentAudio::play(const std::string& name, int priority) {
    played.push_back(name);
    if (trace_) trace_->line("sound " + name);
}

void SilentAudio::playLooping(const std::string& name) {
    played.push_back(name);
    looping_.insert(name);
    if (trace_) trace_->line("music " + name);
}

void SilentAudio::stop(const std::string& name) {
    // Only looping names are tracked, so stopping a one-shot or unknown sound leaves no trace
    // line.
    if (looping_.erase(name) && trace_) trace_->line("stop " + name);
}

int FakeHttp::get(const std::string& url) {
    requested.push_back(url);
    HttpResult r;
    r.handle = next_++;
    r.url = url;
    auto it = responses.find(url);
    // An unlisted url still queues a result, with its handle and url set and the other fields left
    // at their defaults.
    if (it != responses.end()) {
        r.ok = it->second.first;
        r.status = r.ok ? 200 : 404;
        r.body = it->second.second;
    }
    ready_.push_back(r);
    return r.handle;
}

bool FakeHttp::poll(HttpResult& out) {
    if (ready_.empty()) return false;
    out = ready_.front();
    ready_.pop_front();
    return true;
}

void NullRenderer::measureText(const std::string& font, const std::string& text,
                               const TextStyle& style, double& w, double& h) {
    // About half an em per byte at a 24 px font: enough for layout in tests.
    double lineW = text.size() * 12.0;
    int lines = 1;
    // Thirty bytes measure 360 wide; wrapped at 100 that is ceil(3.6) = 4 lines, reported as 100
    // by 112.
    if (style.wrapWidth > 0 && lineW > style.wrapWidth) {
        lines = static_cast<int>(std::ceil(lineW / style.wrapWidth));
        lineW = style.wrapWidth;
    }
    w = lineW;
    h = lines * (style.lineSep > 0 ? style.lineSep : 28.0);
}

}  // namespace dt
