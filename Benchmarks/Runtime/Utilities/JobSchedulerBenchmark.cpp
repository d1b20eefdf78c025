// Cost of running batches of independent jobs: the job scheduler against a plain
// mutex/condition-variable pool and against running the batch serially on one thread.
//
// Arguments: us = busy time of each job in microseconds (0 = empty job, which measures the
// per-job overhead); threads = threads that run jobs. The scheduler gets threads - 1 workers
// because the waiting thread runs jobs too; the plain pool gets `threads` workers while the
// submitting thread sleeps. Compare items_per_second at equal arguments.

#include "Runtime/Utilities/JobScheduler.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
constexpr int kJobsPerBatch = 256;

int MaxThreads()
{
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}

// Spins for the given number of microseconds (passed as the pointer value), so that the job
// occupies a core the way real work does.
void* BusyJob(void* userData)
{
    const auto micros = static_cast<int64_t>(reinterpret_cast<intptr_t>(userData));
    if (micros == 0)
        return userData;
    const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(micros);
    while (std::chrono::steady_clock::now() < end)
    {
    }
    return userData;
}

void* JobData(const benchmark::State& state)
{
    return reinterpret_cast<void*>(static_cast<intptr_t>(state.range(0)));
}

// The straightforward alternative: one locked queue, workers sleeping on a condition variable,
// the submitter sleeping until the batch's count reaches 0.
class PlainPool
{
public:
    explicit PlainPool(int workers)
    {
        for (int i = 0; i < workers; ++i)
            m_Threads.emplace_back([this] { Work(); });
    }
    ~PlainPool()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Quit = true;
        }
        m_WorkReady.notify_all();
        for (std::thread& thread : m_Threads)
            thread.join();
    }

    void Submit(void* (*function)(void*), void* userData, void** result)
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Queue.push_back({function, userData, result});
            ++m_Pending;
        }
        m_WorkReady.notify_one();
    }

    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_AllDone.wait(lock, [this] { return m_Pending == 0; });
        m_Queue.clear();
        m_Next = 0;
    }

private:
    struct Job
    {
        void* (*function)(void*);
        void* userData;
        void** result;
    };

    void Work()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        for (;;)
        {
            m_WorkReady.wait(lock, [this] { return m_Quit || m_Next < m_Queue.size(); });
            if (m_Quit)
                return;
            const Job job = m_Queue[m_Next++];
            lock.unlock();
            void* value = job.function(job.userData);
            if (job.result != nullptr)
                *job.result = value;
            lock.lock();
            if (--m_Pending == 0)
                m_AllDone.notify_all();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_WorkReady;
    std::condition_variable m_AllDone;
    std::vector<Job> m_Queue; // cleared between batches
    size_t m_Next = 0;
    int m_Pending = 0;
    bool m_Quit = false;
    std::vector<std::thread> m_Threads;
};

void JobSchedulerBatch(benchmark::State& state)
{
    Tarne::JobScheduler scheduler(static_cast<int>(state.range(1)) - 1);
    std::vector<void*> results(kJobsPerBatch);
    void* data = JobData(state);
    for (auto _ : state)
    {
        const int group = scheduler.BeginGroup(kJobsPerBatch);
        for (int i = 0; i < kJobsPerBatch; ++i)
            scheduler.SubmitJob(group, &BusyJob, data, &results[i]);
        scheduler.WaitForGroup(group);
        benchmark::DoNotOptimize(results.data());
    }
    state.SetItemsProcessed(state.iterations() * kJobsPerBatch);
}

void PlainPoolBatch(benchmark::State& state)
{
    PlainPool pool(static_cast<int>(state.range(1)));
    std::vector<void*> results(kJobsPerBatch);
    void* data = JobData(state);
    for (auto _ : state)
    {
        for (int i = 0; i < kJobsPerBatch; ++i)
            pool.Submit(&BusyJob, data, &results[i]);
        pool.Wait();
        benchmark::DoNotOptimize(results.data());
    }
    state.SetItemsProcessed(state.iterations() * kJobsPerBatch);
}

void SerialBatch(benchmark::State& state)
{
    std::vector<void*> results(kJobsPerBatch);
    void* data = JobData(state);
    for (auto _ : state)
    {
        for (int i = 0; i < kJobsPerBatch; ++i)
            results[i] = BusyJob(data);
        benchmark::DoNotOptimize(results.data());
    }
    state.SetItemsProcessed(state.iterations() * kJobsPerBatch);
}

void Register(const char* name, void (*function)(benchmark::State&), int micros, int threads)
{
    benchmark::RegisterBenchmark(name, function)->ArgNames({"us", "threads"})->Args({micros, threads})->UseRealTime();
}

// Registered case by case so that the three ways of running one batch sit next to each other.
const bool s_Registered = [] {
    for (int micros : {0, 10, 100})
    {
        Register("Serial", &SerialBatch, micros, 1);
        for (int threads = 1; threads <= MaxThreads(); ++threads)
        {
            Register("JobScheduler", &JobSchedulerBatch, micros, threads);
            Register("PlainPool", &PlainPoolBatch, micros, threads);
        }
    }
    return true;
}();
} // namespace
