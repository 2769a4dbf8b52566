#pragma once
// Named scene values of a component, set from JSON with their type and range
// checked; the level loader checks a file by setting them on a scratch copy.
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

template <class T>
class FieldTable {
public:
    // Sets the value; an empty string when it was taken, else what is wrong.
    using Setter = std::function<std::string(T&, const nlohmann::json&)>;

    FieldTable& add(const std::string& name, Setter s) {
        setters_[name] = std::move(s);
        return *this;
    }
    FieldTable& flag(const std::string& name, bool T::*m) {
        return add(name, [m](T& t, const nlohmann::json& j) -> std::string {
            if (!j.is_boolean()) return "must be true or false";
            t.*m = j.get<bool>();
            return {};
        });
    }
    FieldTable& integer(const std::string& name, int T::*m, int lo, int hi) {
        return add(name, [m, lo, hi](T& t, const nlohmann::json& j) -> std::string {
            if (!j.is_number_integer()) return "must be a whole number";
            const auto v = j.get<long long>();
            if (v < lo || v > hi) return "must be from " + std::to_string(lo) + " to " + std::to_string(hi);
            t.*m = int(v);
            return {};
        });
    }
    FieldTable& real(const std::string& name, float T::*m, float lo, float hi) {
        return add(name, [m, lo, hi](T& t, const nlohmann::json& j) -> std::string {
            if (!j.is_number()) return "must be a number";
            const double v = j.get<double>();
            if (!(v >= lo && v <= hi)) return "must be from " + std::to_string(lo) + " to " + std::to_string(hi);
            t.*m = float(v);
            return {};
        });
    }
    template <class E>
    FieldTable& enumeration(const std::string& name, E T::*m, int count) {
        return add(name, [m, count](T& t, const nlohmann::json& j) -> std::string {
            if (!j.is_number_integer() || j.get<long long>() < 0 || j.get<long long>() >= count)
                return "must be a whole number from 0 to " + std::to_string(count - 1);
            t.*m = E(j.get<int>());
            return {};
        });
    }

    // Sets every member of `values`; the first problem as "<field>: <what>".
    std::string apply(T& t, const nlohmann::json& values) const {
        if (!values.is_object()) return ": must be an object";
        for (auto it = values.begin(); it != values.end(); ++it) {
            auto s = setters_.find(it.key());
            if (s == setters_.end()) return "." + it.key() + ": is not a known value";
            if (std::string e = s->second(t, it.value()); !e.empty()) return "." + it.key() + ": " + e;
        }
        return {};
    }

private:
    std::map<std::string, Setter> setters_;
};

} // namespace game
