/*
 * Plain value structs nest into one event: SentryEvent owns its breadcrumbs, contexts, user, tags
 * and SDK entry by value, and SentryExceptionEvent adds the exceptions with their frames. The
 * BOOST_DESCRIBE_STRUCT after each struct lists its bases and members for compile-time reflection,
 * so code that walks a description sees just what is listed there, under the member's own name.
 * Adding, renaming or reordering a field therefore means changing the struct and its list
 * together.
 */
#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

// The records of a crash-report event as the collector's event protocol (version 5) reads them.
// Each is written as one JSON object whose keys are these fields in this order; a text never
// set is written as "", a number as 0, a flag as false.
namespace qel::Sentry {

struct Breadcrumb {
    // A static constant outside the list below, so it is no part of the record. The vector in
    // SentryEvent does not enforce it; keeping to it is up to the code that fills that vector.
    static constexpr int MaxBreadcrumbs = 100;
    std::string timestamp;
    std::string message;
    std::string level;
};
BOOST_DESCRIBE_STRUCT(Breadcrumb, (), (timestamp, message, level))

struct App {
    std::string app_identifier;
    std::string app_start_time;
    std::string device_app_hash;
    std::string build_type;
    std::string app_name;
    std::string app_version;
    std::string app_build;
};
BOOST_DESCRIBE_STRUCT(App, (), (app_identifier, app_start_time, device_app_hash, build_type, app_name, app_version,
                                app_build))

struct Gpu {
    std::string name;
    std::int32_t id = 0;
    std::int32_t vendor_id = 0;
    std::string vendor_name;
    std::int32_t memory_size = 0; // MB
    std::string api_type;
    bool multi_threaded_rendering = false;
    std::string version;
    std::string npot_support;
};
BOOST_DESCRIBE_STRUCT(Gpu, (), (name, id, vendor_id, vendor_name, memory_size, api_type, multi_threaded_rendering,
                                version, npot_support))

struct OperatingSystem {
    std::string name;
    std::string version;
    std::string raw_description;
    std::string build;
    std::string kernel_version;
};
BOOST_DESCRIBE_STRUCT(OperatingSystem, (), (name, version, raw_description, build, kernel_version))

// The protocol's boot time is never known here and so never written.
struct Device {
    std::string name;
    std::string family;
    std::string model;
    std::string model_id;
    std::string arch;
    std::string cpu_description;
    float battery_level = 0;
    std::string battery_status;
    std::string orientation;
    bool simulator = false;
    // A 64-bit count, because bytes soon pass the 32-bit range: 4 GB is 4294967296 here, while
    // Gpu::memory_size, in MB, holds 4096 for the same amount.
    std::int64_t memory_size = 0; // bytes
    std::string timezone;
    std::string device_type;
};
BOOST_DESCRIBE_STRUCT(Device, (), (name, family, model, model_id, arch, cpu_description, battery_level, battery_status,
                                   orientation, simulator, memory_size, timezone, device_type))

struct Context {
    App app;
    Gpu gpu;
    OperatingSystem os;
    Device device;
};
BOOST_DESCRIBE_STRUCT(Context, (), (app, gpu, os, device))

struct User {
    std::string id;
};
BOOST_DESCRIBE_STRUCT(User, (), (id))

struct Tags {
    std::string deviceUniqueIdentifier;
    std::string session;
    std::string dataVersion;
    std::string vantorVersion;
};
BOOST_DESCRIBE_STRUCT(Tags, (), (deviceUniqueIdentifier, session, dataVersion, vantorVersion))

struct SdkVersion {
    std::string name = "sentry.vantor.lite";
    std::string version = "0.0.4";
};
BOOST_DESCRIBE_STRUCT(SdkVersion, (), (name, version))

struct StackTraceSpec {
    std::string filename;
    std::string function;
    std::string module;
    // 0 stands both for a line never set and for one too large for 32 bits (see
    // SentryEventBuilder::ParseStackTrace).
    std::int32_t lineno = 0;
    bool in_app = false;
};
BOOST_DESCRIBE_STRUCT(StackTraceSpec, (), (filename, function, module, lineno, in_app))

struct StackTraceContainer {
    // In an event these run outermost first, the reverse of what
    // SentryEventBuilder::ParseStackTrace returns, so its result can't be stored here as it comes.
    std::vector<StackTraceSpec> frames;
};
BOOST_DESCRIBE_STRUCT(StackTraceContainer, (), (frames))

struct ExceptionSpec {
    std::string type;
    std::string value;
    StackTraceContainer stacktrace;
};
BOOST_DESCRIBE_STRUCT(ExceptionSpec, (), (type, value, stacktrace))

struct ExceptionContainer {
    std::vector<ExceptionSpec> values;
};
BOOST_DESCRIBE_STRUCT(ExceptionContainer, (), (values))

struct SentryEvent {
    std::string event_id;
    std::string timestamp;
    std::string message;
    std::vector<Breadcrumb> breadcrumbs;
    std::string level = "error";
    // The protocol's identifier of a native run time.
    std::string platform = "native";
    std::string culprit;
    std::string release;
    std::string environment;
    Context contexts;
    User user;
    Tags tags;
    SdkVersion sdk;
    // Starts with one element, the protocol's placeholder for the collector's own grouping.
    // Assigning a new list drops it; push_back keeps it in front, so the default grouping still
    // takes part.
    std::vector<std::string> fingerprint{"{{ default }}"};
};
BOOST_DESCRIBE_STRUCT(SentryEvent, (), (event_id, timestamp, message, breadcrumbs, level, platform, culprit, release,
                                        environment, contexts, user, tags, sdk, fingerprint))

struct SentryExceptionEvent : SentryEvent {
    ExceptionContainer exception;
};
// Naming SentryEvent as the base keeps its fields reachable from this description; with an empty
// base list a walk would find the exception alone.
BOOST_DESCRIBE_STRUCT(SentryExceptionEvent, (SentryEvent), (exception))

// A UTC time as "2021-03-04T05:06:07" (no fraction, no zone).
std::string FormatTimestamp(std::int64_t unixSeconds);

} // namespace qel::Sentry
