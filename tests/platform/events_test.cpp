/*
 * Exercises EventSource through its public calls: listeners are added under a type name, dispatch
 * hands them an Event, and captured vectors or counters record who ran. Several cases change the
 * source from inside a dispatch; others read the target, payload and cancelled state left on the
 * event. ScopedListener is tested as the owner of one registration that is moved, reset and left
 * without its source.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/events/DataEvent.hpp"
#include "platform/events/Event.hpp"
#include "platform/events/EventSource.hpp"
#include "platform/events/KeyEvent.hpp"
#include "platform/events/ScopedListener.hpp"

using platform::DataEvent;
using platform::Event;
using platform::EventSource;
using platform::ListenerId;
using platform::ScopedListener;

namespace {

TEST(EventSource, ListenerRemovedDuringDispatchDoesNotRunAndAddedOneWaits) {
  auto source = std::make_shared<EventSource>();
  std::vector<std::string> ran;
  // Both ids are captured by reference because an id is known only once addListener has returned;
  // the lambdas read them during dispatch.
  ListenerId self = 0, other = 0;
  self = source->addListener("ping", [&](Event&) {
    ran.push_back("self");
    source->removeListener(self);
  });
  source->addListener("ping", [&](Event&) {
    ran.push_back("remover");
    source->removeListener(other);
    source->addListener("ping", [&](Event&) { ran.push_back("late"); });
  });
  other = source->addListener("ping", [&](Event&) { ran.push_back("other"); });

  source->dispatch("ping");
  EXPECT_EQ(ran, (std::vector<std::string>{"self", "remover"}));
  ran.clear();
  // The first dispatch left the remover and one late listener. The remover adds a second late one
  // here, which again has to wait, so "late" appears once.
  source->dispatch("ping");
  EXPECT_EQ(ran, (std::vector<std::string>{"remover", "late"}));
}

TEST(EventSource, HandleRemovesExactlyItsListenerAmongIdenticalLambdas) {
  EventSource source;
  int calls = 0;
  auto same = [&calls](Event&) { ++calls; };
  const ListenerId first = source.addListener("ping", same);
  const ListenerId second = source.addListener("ping", same);
  ASSERT_NE(first, second);
  EXPECT_TRUE(source.removeListener(first));
  EXPECT_FALSE(source.removeListener(first));
  source.dispatch("ping");
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(source.hasListener("ping"));
  EXPECT_TRUE(source.removeListener(second));
  EXPECT_FALSE(source.hasListener("ping"));
}

TEST(EventSource, DispatchKeepsTheSourceAliveWhenAListenerDropsTheLastOwner) {
  auto source = std::make_shared<EventSource>();
  std::weak_ptr<EventSource> watch = source;
  int after = 0;
  source->addListener("done", [&](Event&) { source.reset(); });
  source->addListener("done", [&](Event& e) {
    ++after;
    EXPECT_EQ(e.target, e.currentTarget);
  });
  EventSource* raw = source.get();
  // The call goes through a plain pointer, which adds no owner: the first listener drops the last
  // shared_ptr, yet the second must still run, and the source must be gone once dispatch has
  // returned.
  raw->dispatch("done");
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(watch.expired());
}

TEST(EventSource, ImmediateStopSkipsLaterListenersAndPayloadIsReadable) {
  EventSource source;
  std::vector<std::string> seen;
  source.addListener("text", [&](Event& e) {
    seen.push_back(e.as<DataEvent<std::string>>()->data);
    e.stopImmediatePropagation();
  });
  source.addListener("text", [&](Event&) { seen.push_back("later"); });
  DataEvent<std::string> e("text", "hello");
  source.dispatch(e);
  EXPECT_EQ(seen, (std::vector<std::string>{"hello"}));
  EXPECT_EQ(e.target, &source);
}

TEST(EventSource, PreventDefaultOnlyForCancelableEvents) {
  EventSource source;
  source.addListener(Event::KEY_DOWN, [](Event& e) { e.preventDefault(); });
  platform::KeyEvent back(Event::KEY_DOWN, platform::KeyEvent::BACK);
  source.dispatch(back);
  EXPECT_TRUE(back.isBackKey());
  EXPECT_TRUE(back.isDefaultPrevented());
  Event plain(Event::KEY_DOWN);
  // The same type name on a plain Event stays uncancelled, so the event object decides this and
  // not its type.
  source.dispatch(plain);
  EXPECT_FALSE(plain.isDefaultPrevented());
}

TEST(ScopedListener, RemovesItsListenerAndOutlivesTheSource) {
  auto source = std::make_shared<EventSource>();
  int calls = 0;
  {
    ScopedListener scoped(source, "ping", [&](Event&) { ++calls; });
    source->dispatch("ping");
    // The move hands the registration over; moved removes it at the end of the block, so the next
    // dispatch leaves calls at 1.
    ScopedListener moved = std::move(scoped);
    EXPECT_FALSE(scoped.active());
    EXPECT_TRUE(moved.active());
  }
  source->dispatch("ping");
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(source->hasListener("ping"));

  ScopedListener orphan(source, "ping", [&](Event&) { ++calls; });
  source.reset();
  EXPECT_FALSE(orphan.active());
  orphan.reset();  // no source left: nothing to do, nothing to crash
}

}  // namespace
