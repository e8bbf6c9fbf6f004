#pragma once
// Small tasks for driving trees by hand: an action whose answers are scripted and that counts
// its hooks, and a conditional that reads a bool variable.
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/bt/Blackboard.h"
#include "engine/bt/Composites.h"
#include "engine/bt/Decorators.h"
#include "engine/bt/Task.h"
#include "engine/bt/Tree.h"

namespace engine::bt::testing {

// The three answers, short, for the tables of cases.
constexpr Status S = Status::Success, F = Status::Failure, R = Status::Running;

// Shared record of what happened, in order ("A:start", "A:update", "A:abort", "A:end").
using Journal = std::vector<std::string>;

class Probe : public Action {
  public:
    // Answers `answers` in turn, then repeats the last one.
    Probe(std::string name, std::vector<Status> answers, Journal* journal = nullptr)
        : name_(std::move(name)), answers_(answers.begin(), answers.end()), journal_(journal) {}
    Probe(std::string name, Status answer, Journal* journal = nullptr)
        : Probe(std::move(name), std::vector<Status>{answer}, journal) {}

    int awakes = 0, starts = 0, updates = 0, aborts = 0, ends = 0;

  protected:
    void OnAwake() override { ++awakes; }
    void OnStart() override {
        ++starts;
        Note("start");
    }
    Status OnUpdate() override {
        ++updates;
        Note("update");
        Status s = answers_.front();
        if (answers_.size() > 1) answers_.pop_front();
        return s;
    }
    void OnAbort() override {
        ++aborts;
        Note("abort");
    }
    void OnEnd() override {
        ++ends;
        Note("end");
    }

  private:
    void Note(const char* what) {
        if (!journal_) return;
        std::string line = name_;
        line += ':';
        line += what;
        journal_->push_back(std::move(line));
    }
    std::string name_;
    std::deque<Status> answers_;
    Journal* journal_;
};

// Success while the tree's bool variable `var` is true.
class Flag : public Conditional {
  public:
    explicit Flag(std::string var) : var_(std::move(var)) {}
    int evaluations = 0;

  protected:
    Status OnUpdate() override {
        ++evaluations;
        return Variables().Get<bool>(var_).value_or(false) ? Status::Success : Status::Failure;
    }

  private:
    std::string var_;
};

template <class T, class... Args>
std::unique_ptr<T> Make(Args&&... args) {
    return std::make_unique<T>(std::forward<Args>(args)...);
}

// A composite with the given children, in order.
template <class C, class... Kids>
std::unique_ptr<C> With(std::unique_ptr<C> parent, Kids&&... kids) {
    (parent->AddChild(std::forward<Kids>(kids)), ...);
    return parent;
}

}  // namespace engine::bt::testing
