// Benchmarks measured side by side with a bare peer doing the same work: the pairs run
// interleaved at random and repeated, each repetition of ours is divided by the same repetition
// of its peer, and the ratios are printed as median and range.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace sidebyside {

// Keeps the time per iteration of every repetition; the console shows the aggregates only.
class Reporter : public benchmark::ConsoleReporter {
public:
    Reporter() : ConsoleReporter(OO_Tabular) {}  // no colours: the output is kept in files

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown;
        for (const Run& r : runs) {
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                times_[name(r)][r.repetition_index] = r.GetAdjustedRealTime();
            if (r.error_occurred || r.run_type == Run::RT_Aggregate || r.repetitions <= 1)
                shown.push_back(r);
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    // The ratios ours / peer over the repetitions both ran, sorted; empty when either is missing.
    std::vector<double> ratios(const std::string& ours, const std::string& peer) const
    {
        std::vector<double> out;
        const auto a = times_.find(ours), b = times_.find(peer);
        if (a == times_.end() || b == times_.end())
            return out;
        for (const auto& [rep, t] : a->second) {
            const auto other = b->second.find(rep);
            if (other != b->second.end() && other->second > 0)
                out.push_back(t / other->second);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    double median(const std::string& run) const
    {
        const auto it = times_.find(run);
        if (it == times_.end() || it->second.empty())
            return 0;
        std::vector<double> t;
        for (const auto& [rep, v] : it->second)
            t.push_back(v);
        std::sort(t.begin(), t.end());
        return middle(t);
    }

    static double middle(const std::vector<double>& sorted)
    {
        const size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }

    // "name/args" as the benchmark's registration spells them ("OpenClientGrid/pg:0/clients:5000").
    static std::string name(const Run& r)
    {
        return r.run_name.args.empty() ? r.run_name.function_name : r.run_name.function_name + "/" + r.run_name.args;
    }

private:
    std::map<std::string, std::map<int64_t, double>> times_;
};

struct Pair {
    std::string label;  // what the row measures
    std::string ours;
    std::string peer;
    double goal;        // the ratio not to exceed; 0: none
};

// One table row a pair: the ratio's median and range over the repetitions.
inline void printRatios(const Reporter& reporter, const std::vector<Pair>& pairs)
{
    std::printf("\n| measured | ours / peer: median | range | goal |\n|---|---|---|---|\n");
    for (const Pair& p : pairs) {
        const std::vector<double> r = reporter.ratios(p.ours, p.peer);
        if (r.empty())
            continue;
        char goal[32] = "";
        if (p.goal > 0)
            std::snprintf(goal, sizeof goal, "%s %.2g", Reporter::middle(r) <= p.goal ? "within" : "OVER", p.goal);
        std::printf("| %s | %.2f | %.2f–%.2f | %s |\n", p.label.c_str(), Reporter::middle(r), r.front(), r.back(), goal);
    }
    std::fflush(stdout);
}

// Runs the benchmarks with repetitions interleaved at random; flags on the command line win.
inline void run(int argc, char** argv, Reporter& reporter, int repetitions = 10)
{
    std::vector<std::string> defaults{"--benchmark_repetitions=" + std::to_string(repetitions),
                                      "--benchmark_enable_random_interleaving=true"};
    std::vector<char*> args{argv[0]};
    for (std::string& d : defaults)
        args.push_back(d.data());
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

}  // namespace sidebyside
