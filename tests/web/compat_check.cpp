// Prints the floating-point <charconv> results for a table of values. The web build's check
// compiles it natively (the C++ library's own conversions) and with em++ (cmake/web-compat's),
// and the two outputs must be the same.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <system_error>

namespace {

// Being a template, it picks the to_chars overload for float or double, and without a precision
// that gives the fewest digits that read back as the same T. So 0.1f prints 0.1, not the longer
// digits it would have once widened to double.
template <class T>
void Shortest(T v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminator, so the string is built from buf up to r.ptr; the temporary
    // lives until printf returns.
    std::printf("shortest %s\n", r.ec == std::errc() ? std::string(buf, r.ptr).c_str() : "error");
}

// precision counts the digits after the point. At 14 a finite double needs at most 22 characters,
// well within buf.
void Scientific(double v, int precision) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, precision);
    std::printf("sci%d %s\n", precision,
                r.ec == std::errc() ? std::string(buf, r.ptr).c_str() : "error");
}

void Parse(const char* text) {
    // from_chars leaves its target unchanged on failure, so a printed -1 shows that nothing was
    // stored.
    double d = -1.0;
    std::string s(text);
    auto r = std::from_chars(s.data(), s.data() + s.size(), d);
    const char* ec = r.ec == std::errc()                      ? "ok"
                     : r.ec == std::errc::invalid_argument    ? "invalid"
                     : r.ec == std::errc::result_out_of_range ? "range"
                                                              : "other";
    // The used count shows where parsing stopped: "1.5xyz" is ok with 3 used, while "+1" is
    // invalid with 0, as from_chars takes no leading plus. Seventeen significant digits tell any
    // two finite doubles apart.
    std::printf("parse '%s' -> %s used %d value %.17g\n", text, ec,
                static_cast<int>(r.ptr - s.data()), d);
}

}  // namespace

int main() {
    const double doubles[] = {0.0,
                              -0.0,
                              1.0,
                              -1.5,
                              0.1,
                              0.3,
                              0.1 + 0.2,
                              1e-5,
                              123456.0,
                              1e6,
                              1e15,
                              1e16,
                              1e21,
                              123456789012345678.0,
                              5e-324,
                              1.7976931348623157e308,
                              2.5e-7,
                              1234.5678,
                              std::numeric_limits<double>::infinity()};
    for (double v : doubles) Shortest(v);
    const float floats[] = {0.1f, 1.0f / 3.0f, 16777216.0f, 1e-38f, 3.4028235e38f,
                            0.5f, 100.0f,      1e7f,        2e-3f};
    for (float v : floats) Shortest(v);
    for (double v : doubles) Scientific(v, 14);
    // Rounding carries through every digit and raises the exponent, giving 1.00000000000000e+01.
    Scientific(9.999999999999999, 14);
    Scientific(-0.000123456789012345, 3);
    const char* texts[] = {"0",   "0.3",  "-12.5e3", "1e400", "1e-400", "+1", " 1", "abc", "1.5xyz",
                           "inf", "-nan", "0x1p3",   ".5",    "5.",     "-",  "1e", "1e+"};
    for (const char* t : texts) Parse(t);
    return 0;
}
