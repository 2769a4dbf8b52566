/*
 * Runs HTTP transfers on one worker thread and turns each curl result into a WebOutcome. transfer
 * wraps a request in a Job and queues it; run takes the queue over, sets up an easy handle for
 * each Job, drives them together through the multi handle and delivers an outcome as each one
 * ends. The mutex guards the queue and the stop flag; once a Job has left the queue, it belongs to
 * the worker. The curl callbacks run inside curl_multi_perform on that same thread, so they take
 * no lock.
 */
#include "platform/io/WebCurlClient.hpp"

#include "platform/services/UrlPolicy.hpp"

#include <curl/curl.h>
#include <map>
#include <mutex>

namespace engine {

// One transfer with what curl needs while it runs. The Job and its error buffer are given to curl
// by address, so a Job stays on the heap behind a unique_ptr: moving that pointer from queue to
// map leaves the address unchanged.
struct WebCurlClient::Job {
    WebRequestPtr request;
    WebLimits limits;
    std::vector<uint8_t> body;
    std::vector<WebFormPart> formParts;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CURL* easy = nullptr;
    curl_mime* form = nullptr;

    // The easy handle goes first because it still refers to the form. Either can be null when
    // setUp failed part way or never ran.
    ~Job() {
        if (easy) curl_easy_cleanup(easy);
        if (form) curl_mime_free(form);
    }
};

namespace {

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Returning a count other than the one offered makes curl end the transfer with a write error;
// tooLarge later tells outcomeOf the real cause. A body of exactly maxBytes is accepted: with a
// limit of 100 and 90 bytes held, a chunk of 10 is stored and one of 11 cuts the transfer off.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* job = static_cast<WebCurlClient::Job*>(user);
    size_t bytes = size * count;
    if (job->body.size() + bytes > job->limits.maxBytes) {
        job->tooLarge = true;
        return 0; // cuts the transfer off
    }
    job->body.insert(job->body.end(), data, data + bytes);
    return bytes;
}

// A nonzero return aborts the transfer, which outcomeOf then sees as CURLE_ABORTED_BY_CALLBACK.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* job = static_cast<WebCurlClient::Job*>(user);
    return job->request->cancelRequested() ? 1 : 0;
}

// libcurl escapes quotes, CR and LF in names and file names, but writes a
// part's content type as it stands: a CR or LF there would start a header.
std::string headerSafe(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '"') out += "%22";
        else if (c == '\r') out += "%0D";
        else if (c == '\n') out += "%0A";
        else out += c;
    }
    return out;
}

// libcurl frames the parts and picks a random boundary for each post.
bool buildForm(WebCurlClient::Job& job) {
    job.form = curl_mime_init(job.easy);
    if (!job.form) return false;
    for (const WebFormPart& p : job.formParts) {
        curl_mimepart* part = curl_mime_addpart(job.form);
        // curl copies the name and the data. The explicit length lets binary data with zero bytes
        // through, and the empty literal stands in for the pointer of an empty vector, which may
        // be null.
        if (!part || curl_mime_name(part, p.name.c_str()) != CURLE_OK ||
            curl_mime_data(part, p.data.empty() ? "" : reinterpret_cast<const char*>(p.data.data()), p.data.size()) != CURLE_OK)
            return false;
        if (p.isFile() && (curl_mime_filename(part, p.fileName.c_str()) != CURLE_OK ||
                           curl_mime_type(part, headerSafe(p.contentType).c_str()) != CURLE_OK))
            return false;
    }
    return curl_easy_setopt(job.easy, CURLOPT_MIMEPOST, job.form) == CURLE_OK;
}

bool setUp(WebCurlClient::Job& job) {
    job.easy = curl_easy_init();
    if (!job.easy) return false;
    CURL* e = job.easy;
    curl_easy_setopt(e, CURLOPT_URL, job.request->url().c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, job.limits.timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, job.limits.connectTimeoutMs);
    // Stops a transfer early when the server announces too large a size; onBody covers answers
    // that announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(job.limits.maxBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &job);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.errorBuffer);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "candy-grove/1.0");
    curl_easy_setopt(e, CURLOPT_PRIVATE, &job);
    return job.request->kind() != WebRequestKind::Form || buildForm(job);
}

// The order of the checks matters: an overrun found by onBody arrives as a plain write error, so
// tooLarge is looked at before the other codes. An HTTP error status is no curl error here, since
// CURLOPT_FAILONERROR is not set, so it is tested last and keeps the server's body.
WebOutcome outcomeOf(WebCurlClient::Job& job, CURLcode code) {
    WebOutcome o;
    long status = 0;
    curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
    o.status = status;
    if (job.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        o.result = WebResult::DataProcessingError;
        o.error = "The answer is larger than " + std::to_string(job.limits.maxBytes) + " bytes";
        return o;
    }
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        o.result = WebResult::ConnectionError;
        o.error = "Cancelled";
        return o;
    }
    if (code == CURLE_OPERATION_TIMEDOUT) {
        o.result = WebResult::ConnectionError;
        o.error = "Timed out after " + std::to_string(job.limits.timeoutMs) + " ms";
        return o;
    }
    if (code != CURLE_OK) {
        o.result = WebResult::ConnectionError;
        o.error = job.errorBuffer[0] ? job.errorBuffer : curl_easy_strerror(code);
        return o;
    }
    if (status >= 400) {
        o.result = WebResult::ProtocolError;
        o.error = "HTTP " + std::to_string(status);
        o.body = std::move(job.body);
        return o;
    }
    o.result = WebResult::Success;
    o.body = std::move(job.body);
    return WebRequest::decodeIfImage(job.request->kind(), std::move(o));
}

} // namespace

WebCurlClient::WebCurlClient() {
    globalInit();
    // The multi handle must be stored before the thread starts, as run reads it at once.
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { run(); });
}

WebCurlClient::~WebCurlClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    // The wakeup cuts a waiting poll short. The multi handle is freed only after the join, when
    // run no longer uses it.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void WebCurlClient::transfer(const WebRequestPtr& request, const WebForm* form, const WebLimits& limits) {
    // A name reserved never to exist would still cost a DNS query.
    if (UrlPolicy::isPlaceholder(request->url())) {
        WebRequest::deliver(request, WebOutcome{WebResult::Refused, 0, "The address is a placeholder; nothing is requested", {}, {}});
        return;
    }
    auto job = std::make_unique<Job>();
    job->request = request;
    job->limits = limits;
    if (form) job->formParts = form->parts();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        incoming_.push_back(std::move(job));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void WebCurlClient::run() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    std::map<CURL*, std::unique_ptr<Job>> running;
    auto end = [&](std::unique_ptr<Job> job, WebOutcome o) { WebRequest::deliver(job->request, std::move(o)); };
    for (;;) {
        std::deque<std::unique_ptr<Job>> fresh;
        bool stop;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            fresh.swap(incoming_);
            stop = stopping_;
        }
        for (auto& job : fresh) {
            // After a stop, queued Jobs skip setUp and end here, so their requests still get an
            // outcome.
            if (stop || !setUp(*job) || curl_multi_add_handle(multi, job->easy) != CURLM_OK) {
                end(std::move(job), WebOutcome{WebResult::ConnectionError, 0, "The request could not be started", {}, {}});
                continue;
            }
            CURL* key = job->easy;
            running[key] = std::move(job);
        }
        if (stop) break;
        int still = 0;
        curl_multi_perform(multi, &still);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = running.find(msg->easy_handle);
            if (it == running.end()) continue;
            std::unique_ptr<Job> job = std::move(it->second);
            running.erase(it);
            curl_multi_remove_handle(multi, job->easy);
            WebOutcome o = outcomeOf(*job, msg->data.result);
            end(std::move(job), std::move(o));
        }
        // Waits for socket activity or a wakeup, but no longer than 200 ms, so that
        // curl_multi_perform runs again and onProgress can notice a cancel even on a silent
        // connection.
        curl_multi_poll(multi, nullptr, 0, 200, nullptr);
    }
    for (auto& [easy, job] : running) {
        curl_multi_remove_handle(multi, easy);
        end(std::move(job), WebOutcome{WebResult::ConnectionError, 0, "The web client shut down", {}, {}});
    }
}

} // namespace engine
