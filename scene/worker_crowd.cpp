// The well and bend views' crowd of diggers: how many there are, the lists
// that say where each one is on its way, and the special worker.
#include <algorithm>

#include "economy/factory_info.h"
#include "engine/core/log.h"
#include "engine/motion/spline.h"
#include "refdata/object_pool.h"
#include "scene/factory_ui.h"
#include "scene/factory_view.h"
#include "scene/sp_worker.h"
#include "scene/worker.h"

namespace game {

namespace {

// Starting room for the lists, not a limit on the crowd.
constexpr size_t kCrowdRoom = 8;

glm::vec3 WorldOf(const eng::Transform* point, const eng::Transform& fallback) {
  return point ? point->Position() : fallback.Position();
}

bool Contains(const std::vector<Worker*>& list, const Worker* worker) {
  return std::find(list.begin(), list.end(), worker) != list.end();
}

}  // namespace

// Finds the workers' places in the template and puts a substitute where one is missing, so a
// faulty template still gives a working crowd. Paths with fewer than two points are dropped, as
// they describe no way to follow.
void FactoryView::BindWorkers() {
  workerRoot = Trans->Find("Workers");
  digWorkerRoot = Trans->Find("Dig/dig/Workers");
  enterPoint = Trans->Find("EnterPoint");
  leavePoint = Trans->Find("OutPoint");
  elevatorEnterPoint = Trans->Find("ElevatorEnterPoint");
  elevatorLeavePoint = Trans->Find("ElevatorOutPoint");
  if (eng::Transform* t = Trans->Find("LadderPath")) ladderPath = t->Owner().GetComponent<eng::Spline>();
  if (!workerRoot) workerRoot = Trans;
  if (!digWorkerRoot) digWorkerRoot = digGround ? &digGround->GetTransform() : Trans;
  if (!enterPoint || !leavePoint || !elevatorEnterPoint)
    LogTemplateFault("a worker point (EnterPoint, OutPoint, ElevatorEnterPoint) is missing: workers use the root");
  if (ladderPath && ladderPath->Points().size() < 2) {
    LogTemplateFault("LadderPath has fewer than two points: workers go straight up and down");
    ladderPath = nullptr;
  }
  if (elevator.path && elevator.path->Points().size() < 2) {
    LogTemplateFault("ElevatorPath has fewer than two points: the cage goes straight up and down");
    elevator.path = nullptr;
  }
  for (auto* list : {&digWorkers, &enterWorkers, &waitEnterWorkers, &leaveWorkers, &waitLeaveWorkers, &workerPool,
                     &crowdScratch_})
    list->reserve(kCrowdRoom);
  allWorkers_.reserve(kCrowdRoom);
}

void FactoryView::StepWorkers(float deltaTime) {
  // By index: a worker's step may add workers (the crowd follows the model).
  for (size_t i = 0; i < allWorkers_.size(); ++i) {
    BaseWorker* w = allWorkers_[i];
    // allWorkers_ also holds the pooled workers, which are hidden and so skipped here.
    if (w->Owner().ActiveSelf()) w->UpdateState(deltaTime);
  }
  // The step can end in RecycleSPWorker, which clears the member; the local copy stays valid for
  // the call.
  if (game::SPWorker* sp = SPWorker) sp->UpdateState(deltaTime);
}

// Keeps each worker in at most one list by taking it out of all of them before adding it. With a
// null target it is only removed. Do not call it while looping over one of these lists, since it
// erases from them.
void FactoryView::MoveWorker(Worker* worker, std::vector<Worker*>* to) {
  for (auto* list : {&digWorkers, &enterWorkers, &waitEnterWorkers, &leaveWorkers, &waitLeaveWorkers, &workerPool}) {
    auto it = std::find(list->begin(), list->end(), worker);
    if (it != list->end()) list->erase(it);
  }
  if (to) to->push_back(worker);
}

// Brings the crowd to the size the dig progress asks for, or sends it home once the digging is
// complete. Leavers are not counted.
void FactoryView::RefreshWorker() {
  if (!FactoryInfo) return;
  if (FactoryInfo->IsDigComplete()) {
    for (auto* list : {&enterWorkers, &digWorkers}) {
      for (Worker* w : *list) {
        w->waitLeave = true;
        // Added directly and cleared after the loop, because MoveWorker would erase from the list
        // being walked.
        leaveWorkers.push_back(w);
      }
      list->clear();
    }
    if (SPWorker) SPWorker->waitLeave = true;
    return;
  }
  const int32_t n = DigCrowdSize(FactoryInfo->DigProgress());
  const auto c = static_cast<int32_t>(digWorkers.size() + enterWorkers.size() + waitEnterWorkers.size());
  if (c < n) {
    // For n = 5 with two digging, one entering and one waiting, c is 4 and one worker is added.
    for (int32_t i = c; i < n; ++i) AddWorker();
  } else if (c > n) {
    // Only diggers are sent home, each after its current walk or cube.
    for (auto diggers = static_cast<int32_t>(digWorkers.size()); n < diggers; --diggers) RemoveWorker();
  }
}

// Reuses a put-away worker first and takes a new object only when the pool list is empty. Either
// way it is reset by SetData before it starts to enter.
void FactoryView::AddWorker() {
  Worker* w = nullptr;
  if (!workerPool.empty()) {
    w = workerPool.front();
    workerPool.erase(workerPool.begin());
  } else {
    if (workerTemplateMissing_) return;
    eng::GameObject* go = ObjectPool::Instance().Get("Prefab", "char", workerRoot, false);
    if (!go) {
      // Remembered so that later refreshes neither ask again nor repeat the message.
      workerTemplateMissing_ = true;
      LogTemplateFault("worker template Prefab/char is missing: nobody digs");
      return;
    }
    w = &go->AddMissingComponent<Worker>();
    allWorkers_.push_back(w);
  }
  eng::Transform& t = w->GetTransform();
  t.SetParent(workerRoot, true);
  const glm::vec3 spawn = WorldOf(enterPoint, *Trans) + workerOffset +
                          glm::vec3(-0.5f * static_cast<float>(enterWorkers.size()), 0.0f, 0.0f);
  // The spawn point is a world position, so it is converted for workerRoot, the parent set above.
  // Each worker already entering shifts it by -0.5 on x: with two of them the newcomer starts 1.0
  // further back.
  t.SetLocalPosition(workerRoot->InverseTransformPoint(spawn));
  t.SetLocalEulerAngles(glm::vec3(0, 90, 0));
  w->SetData(this, digGround, &elevator, ladderPath);
  w->Show(true);
  w->ChangeState(WorkerState::Enter);
  enterWorkers.push_back(w);
}

void FactoryView::RemoveWorker() {
  if (digWorkers.empty()) return;
  Worker* w = digWorkers.front();
  // The worker is not stopped here; it reads the flag when its current cube is done and leaves
  // then.
  w->waitLeave = true;
  MoveWorker(w, &leaveWorkers);
}

void FactoryView::EnterWorker(Worker* worker) {
  // A worker sent home on its way in stays with the leavers.
  if (Contains(enterWorkers, worker)) MoveWorker(worker, &digWorkers);
}

void FactoryView::RecycleWorker(Worker* worker) {
  // Hidden but still in allWorkers_, so AddWorker can bring it back without listing it a second
  // time.
  worker->Show(false);
  MoveWorker(worker, &workerPool);
}

void FactoryView::AddWaitEnterWorker(Worker* worker) { MoveWorker(worker, &waitEnterWorkers); }

void FactoryView::AddWaitLeaveWorker(Worker* worker) { MoveWorker(worker, &waitLeaveWorkers); }

void FactoryView::WaitEnterWorkerEnterElevator() {
  // The loop runs over a copy because the workers change lists as they set off. crowdScratch_ is
  // shared with the other methods that do this, so nothing called from the loop may refill it.
  crowdScratch_.assign(waitEnterWorkers.begin(), waitEnterWorkers.end());
  waitEnterWorkers.clear();
  for (Worker* w : crowdScratch_) {
    enterWorkers.push_back(w);
    w->EnterDownElevator();
  }
  // Wait alone is not enough: waitDown tells a worker at the entrance from one waiting below or
  // already aboard.
  if (SPWorker && SPWorker->state == WorkerState::Wait && SPWorker->waitDown) SPWorker->EnterDownElevator();
}

void FactoryView::WaitLeaveWorkerEnterElevator() {
  crowdScratch_.assign(waitLeaveWorkers.begin(), waitLeaveWorkers.end());
  waitLeaveWorkers.clear();
  for (Worker* w : crowdScratch_) {
    // Back among the leavers before it walks, so the cage's departure check already expects it.
    leaveWorkers.push_back(w);
    w->EnterUpElevator();
  }
  if (SPWorker && SPWorker->state == WorkerState::Wait && SPWorker->waitUp) SPWorker->EnterUpElevator();
}

// The cage may leave when everyone on the way is aboard: with three in enterWorkers and two riders
// it stays. Queueing workers are in other lists and do not hold it back, and with nobody on the
// way the answer is true.
bool FactoryView::ElevatorCanChangeState(ElevatorState state) const {
  if (state == ElevatorState::Down) return elevator.enterWorkers.size() >= enterWorkers.size();
  if (state == ElevatorState::Up) return elevator.leaveWorkers.size() >= leaveWorkers.size();
  return false;
}

void FactoryView::CheckEnterWorker() {
  // Climbers are put aboard and stay in enterWorkers until the cage is down,
  // like every rider, so the crowd still counts them.
  crowdScratch_.assign(enterWorkers.begin(), enterWorkers.end());
  for (Worker* w : crowdScratch_) {
    // Those still walking start their entry again, so StartEnter chooses the entrance that is
    // valid now.
    if (w->isClimb)
      w->BoardAtOnce();
    else
      w->ChangeState(WorkerState::Enter);
  }
}

void FactoryView::CheckLeaveWorker() {
  // Puts the leavers away on the spot instead of finding them a new way out. The list is cleared
  // afterwards, as RecycleWorker would erase from it during the loop.
  for (Worker* w : leaveWorkers) {
    w->Show(false);
    w->Recycle();
    workerPool.push_back(w);
  }
  leaveWorkers.clear();
}

// Ends every worker's trip and starts the crowd afresh. The order matters: the lists are emptied
// first, then the cage loses its riders and returns to the top, and only then does RefreshWorker
// bring in new workers, who thus find the cage up and empty.
void FactoryView::PutAwayWorkers() {
  for (auto* list : {&enterWorkers, &waitEnterWorkers, &digWorkers, &leaveWorkers, &waitLeaveWorkers}) {
    for (Worker* w : *list) {
      // Otherwise the cube would stay marked as taken with nobody on the way to it.
      if (w->target) w->target->inUse = false;
      w->Show(false);
      w->Recycle();
      workerPool.push_back(w);
    }
    list->clear();
  }
  if (SPWorker) {
    if (SPWorker->target) SPWorker->target->inUse = false;
    // Must come before RecycleSPWorker, which sets the pointer to null.
    SPWorker->Recycle();
    RecycleSPWorker();
  }
  elevator.ClearRiders();
  elevator.state = ElevatorState::Up;
  // State, target and actual height are reset together, so the cage does not set off for an old
  // goal.
  elevator.targetY = elevator.defaultY;
  if (elevator.plane) {
    glm::vec3 p = elevator.plane->Position();
    p.y = elevator.defaultY;
    elevator.plane->SetPosition(p);
  }
  RefreshWorker();
}

void FactoryView::RefreshWorkerAnim() {
  // The two waiting lists are left out; their workers only stand idle.
  for (auto* list : {&enterWorkers, &digWorkers, &leaveWorkers})
    for (Worker* w : *list) w->RefreshAnim();
  if (SPWorker) SPWorker->RefreshAnim();
}

void FactoryView::AddSPWorker() {
  // One special worker at a time; a further call changes nothing while it is there.
  if (SPWorker || !FactoryInfo) return;
  eng::GameObject* go = ObjectPool::Instance().Get("Prefab", "char02", Trans, false);
  if (!go) {
    LogTemplateFault("special worker template Prefab/char02 is missing");
    return;
  }
  game::SPWorker& sp = go->AddMissingComponent<game::SPWorker>();
  eng::Transform& t = sp.GetTransform();
  t.SetLocalPosition(Trans->InverseTransformPoint(WorldOf(enterPoint, *Trans)));
  t.SetLocalEulerAngles(glm::vec3(0, 90, 0));
  sp.SetData(this, digGround, &elevator, ladderPath);
  sp.Show(true);
  // Set before the worker starts to move, so code reached from ChangeState and the panel refresh
  // already find it.
  SPWorker = &sp;
  sp.ChangeState(WorkerState::Enter);
  RefreshDigPanel();
}

void FactoryView::RecycleSPWorker() {
  if (!SPWorker) return;
  // The cage's places are given up first, while the pointer can still be compared; otherwise the
  // elevator would keep pointing at a pooled object.
  if (elevator.enterSPWorker == SPWorker) elevator.RemoveEnterSPWorker();
  if (elevator.leaveSPWorker == SPWorker) elevator.RemoveLeaveSPWorker();
  ObjectPool::Instance().Recycle(&SPWorker->Owner(), false);
  SPWorker = nullptr;
  // Comes after the pointer is cleared, so the panel is drawn for a factory without a special
  // worker.
  RefreshDigPanel();
}

void FactoryView::RefreshDigPanel() { factoryUI.RefreshUI(); }

}  // namespace game
