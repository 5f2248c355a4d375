/*
 * Keeps a box2d world in step with the scene's colliders and rigid bodies and reports their
 * contacts to components. Components register and get a proxy; a fixed step first copies
 * transforms and settings into box2d, then runs the solver, writes moved bodies back to their
 * transforms, compares the touching pairs with the previous step's, and at last calls the hooks
 * from a queue. Solid contacts come from box2d's listener, trigger overlaps from a separate query
 * pass. A transform changed between steps wins over its body. The collider proxies also answer
 * which objects lie under the pointer.
 */
#include "engine/physics/PhysicsSystem.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PointerHitArea.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

namespace engine {

using detail::Affine2;
using detail::ShapePiece;

// SetShape copies a piece's corners into an array of b2_maxPolygonVertices, so a larger piece
// limit would write past its end.
static_assert(detail::kMaxPieceCorners <= b2_maxPolygonVertices);

// What physics keeps for one rigid body.
struct BodyProxy {
  Rigidbody2D* rb = nullptr;  // cleared (with the proxy) before the component goes away
  uint32_t id = 0;
  // Null until the first PrepareBody; until then velocities wait in the component's pending
  // fields.
  b2Body* body = nullptr;
  // The settings the body was last given.
  BodyType type = BodyType::Dynamic;
  float mass = 0, gravityScale = 0, drag = 0, angularDrag = 0;
  bool freezeRotation = false, simulated = true;
  // Set by whatever changes the fixtures, type, mass or rotation lock; FinishBody then works the
  // mass out once, after the colliders are built.
  bool massDirty = true;
  // The transform's placement as last seen (to notice hand moves) and the body's as last written.
  Vec2 seenPosition;
  float seenAngle = 0;
  // Kept apart from the seen values because a trip through the transform's matrix and Euler angles
  // may not give back the same floats. Each side is compared with its own last value, so a
  // write-back is not taken for a hand move.
  b2Vec2 writtenPosition{0, 0};
  float writtenAngle = 0;
  bool touched = false;  // placed, retyped or created in this step's preparation
  // A kinematic sweep asked for by MovePosition, in progress during one step.
  bool sweeping = false;
  b2Vec2 sweepTarget{0, 0};
  // The velocity the body had before the sweep, given back by WriteBack.
  b2Vec2 sweepSavedVelocity{0, 0};
};

// What physics keeps for one collider.
struct ColliderProxy {
  Collider2D* collider = nullptr;  // cleared (with the proxy) before the component goes away
  uint32_t id = 0;
  BodyProxy* owner = nullptr;  // the rigid body ridden on; null: standing on ownBody
  b2Body* ownBody = nullptr;
  std::vector<b2Fixture*> fixtures;
  std::vector<ShapePiece> pieces;  // in the body's frame, one per fixture
  Affine2 relative;                // local units to the body's frame, as built
  bool built = false;
  bool trigger = false;
  Vec2 seenPosition;  // standing body: placement last given
  float seenAngle = 0;
  Affine2 placement;   // the object's world placement at the last check
  bool moved = false;  // its shape may lie elsewhere than at the last step's trigger pass
};

namespace {

b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
Vec2 FromB2(b2Vec2 v) {
  return {v.x, v.y};
}

// The same key whichever way round the pair comes: ids 7 and 3 both ways give 3 in the high half
// and 7 in the low half. Sorting by key therefore orders pairs by lower id, then by higher id.
uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (uint64_t(a) << 32) | b;
}

// Build stores the proxy in the fixture's user data. The pointer holds because a proxy's fixtures
// are destroyed before the proxy is erased.
ColliderProxy* ProxyOf(b2Fixture* f) {
  return reinterpret_cast<ColliderProxy*>(f->GetUserData().pointer);
}

b2BodyType ToB2(BodyType t) {
  switch (t) {
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

// The world placement of an object's local units.
Affine2 PlacementOf(const SceneObject& o) {
  return Affine2::FromMatrix(o.transform.LocalToWorld());
}

}  // namespace

// Holds the world and is its contact listener, contact filter and query callback at once, so
// box2d's callbacks can reach the pair lists directly.
struct PhysicsSystem::Impl : b2ContactListener, b2ContactFilter, b2QueryCallback {
  explicit Impl(PhysicsSystem& owner) : self(owner), world(b2Vec2(0, -9.81f)) {
    world.SetContactListener(this);
    world.SetContactFilter(this);
  }

  // Reports colliders and hit areas under the pointer.
  struct Hits : PointerHitSource {
    Impl* impl = nullptr;
    void CollectHits(Vec2 screen, std::vector<PointerHit>& out) override {
      impl->CollectHits(screen, out);
    }
  };

  struct ContactInfo {
    Vec2 points[2];
    int count = 0;
    Vec2 normal;                // from the pair's first collider towards the second
    Vec2 velocityA, velocityB;  // at the first point
  };
  // The raw proxy pointers stay good because Forget drops a collider's pairs before its proxy is
  // freed.
  struct TriggerPair {
    uint64_t key;
    ColliderProxy* a;  // the lower id
    ColliderProxy* b;
  };
  // One entry for two colliders, however many of their fixtures touch. A box resting on two
  // triangles of a split polygon has touching at 2; when it slides off one the count falls to 1
  // and no exit is reported until it is 0.
  struct SolidPair {
    uint64_t key;
    ColliderProxy* a;  // the lower id
    ColliderProxy* b;
    int touching = 0;  // fixture contacts touching now
    bool wasTouching = false;
    // Set by the first contact to begin in a step, so later contacts of the same pair do not
    // overwrite its points and velocities.
    bool hasInfo = false;
    ContactInfo info;
  };
  enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
  struct Event {
    EventKind kind;
    Handle<Collider2D> a, b;
    uint32_t idA, idB;
    ContactInfo info;
  };

  PhysicsSystem& self;
  b2World world;
  Hits hits;
  Input* input = nullptr;
  std::vector<std::unique_ptr<ColliderProxy>> colliders;
  std::vector<std::unique_ptr<BodyProxy>> bodies;
  std::vector<PointerHitArea*> hitAreas;
  // Holds one body for an object: the first registered, since emplace leaves an existing entry
  // alone. Colliders ride on that one until it is removed.
  std::unordered_map<const SceneObject*, BodyProxy*> bodyByObject;
  // Ids are handed out upwards and not reused on removal, so an event queued for a collider that
  // left and registered again no longer matches its new proxy.
  uint32_t nextId = 1;
  // Game seconds received but not yet simulated.
  double accumulator = 0;
  long long steps = 0;
  bool stepping = false;
  // Set by a contact check between steps: what it found moved stays marked for the next step,
  // which would otherwise see those colliders where the check left them and not test them again.
  bool keepMarks = false;
  // The contact check's query: every candidate pair is the querying collider's to report.
  bool checkingOne = false;
  int silent = 0;  // while > 0, contacts ended by removals are not reported

  // triggerPairs stays sorted by key between steps; the merge in FindTriggerPairs and the binary
  // search in TouchNow both rely on it.
  std::vector<TriggerPair> triggerPairs, scratchPairs;
  std::vector<SolidPair> solidPairs;
  std::vector<Event> events;
  std::vector<ShapePiece> scratchLocal, scratchPieces;
  std::vector<Handle<Component>> scratchComponents;
  std::vector<ColliderProxy*> scratchColliders;
  std::vector<BodyProxy*> scratchBodies;
  // The trigger query in progress.
  ColliderProxy* querying = nullptr;
  b2Fixture* queryingFixture = nullptr;
  bool wakeQuery = false;

  // ---- registration ----

  void Add(Collider2D& c) {
    auto p = std::make_unique<ColliderProxy>();
    p->collider = &c;
    p->id = nextId++;
    c.proxy_ = p.get();
    c.system_ = &self;
    colliders.push_back(std::move(p));
  }

  void Remove(Collider2D& c) {
    ColliderProxy* p = c.proxy_;
    c.proxy_ = nullptr;
    c.system_ = nullptr;
    if (!p) return;
    // Fixtures go first, while the proxy their user data points to is still alive, then the pairs,
    // then the proxy itself.
    DropFixtures(*p);
    Forget(*p);
    std::erase_if(colliders, [p](const std::unique_ptr<ColliderProxy>& q) { return q.get() == p; });
  }

  void Add(Rigidbody2D& r) {
    auto p = std::make_unique<BodyProxy>();
    p->rb = &r;
    p->id = nextId++;
    r.proxy_ = p.get();
    r.system_ = &self;
    bodyByObject.emplace(&r.Object(), p.get());
    bodies.push_back(std::move(p));
  }

  void Remove(Rigidbody2D& r) {
    BodyProxy* p = r.proxy_;
    r.proxy_ = nullptr;
    r.system_ = nullptr;
    if (!p) return;
    // The riders must let go while the body still exists and is still their owner, because
    // DropFixtures reaches the fixtures through it. At the next step OwnerOf finds them another
    // body, or they stand on their own.
    for (auto& c : colliders)
      if (c->owner == p) {
        DropFixtures(*c);
        c->owner = nullptr;
      }
    if (p->body) {
      // box2d ends a body's contacts when it is destroyed and calls EndContact for them; the count
      // makes the listener ignore those calls.
      ++silent;
      world.DestroyBody(p->body);
      --silent;
      p->body = nullptr;
    }
    auto it = bodyByObject.find(&r.Object());
    if (it != bodyByObject.end() && it->second == p) {
      bodyByObject.erase(it);
      // Another body on the same object takes over.
      for (auto& b : bodies)
        if (b.get() != p && b->rb && &b->rb->Object() == &r.Object()) {
          bodyByObject.emplace(&r.Object(), b.get());
          break;
        }
    }
    std::erase_if(bodies, [p](const std::unique_ptr<BodyProxy>& q) { return q.get() == p; });
  }

  // Takes a collider's shape out of the world without reporting anything; it is rebuilt (on
  // whatever body it then rides) at the next step.
  void DropFixtures(ColliderProxy& p) {
    ++silent;
    // A standing collider has its body to itself, so destroying the body takes the fixtures along.
    // A ridden body may carry other colliders, so there just this collider's fixtures are
    // destroyed.
    if (p.ownBody) {
      world.DestroyBody(p.ownBody);
      p.ownBody = nullptr;
    } else if (p.owner && p.owner->body) {
      for (b2Fixture* f : p.fixtures)
        p.owner->body->DestroyFixture(f);
      p.owner->massDirty = true;
    }
    --silent;
    p.fixtures.clear();
    p.pieces.clear();
    p.built = false;
    // EndContact was muted above, so the touching counts would stay too high if these entries
    // remained. Trigger pairs are kept here: a collider that is rebuilt and still overlaps goes on
    // with a stay rather than a second enter.
    ForgetSolid(p);
  }

  // Removes every pair the collider is in, silently.
  void Forget(ColliderProxy& p) {
    std::erase_if(triggerPairs, [&p](const TriggerPair& t) { return t.a == &p || t.b == &p; });
    ForgetSolid(p);
  }
  void ForgetSolid(ColliderProxy& p) {
    std::erase_if(solidPairs, [&p](const SolidPair& s) { return s.a == &p || s.b == &p; });
  }
  void ForgetSolid(BodyProxy& b) {
    for (auto& c : colliders)
      if (c->owner == &b) ForgetSolid(*c);
  }

  // ---- taking part ----

  static bool Participates(const ColliderProxy& p) {
    // The body's simulated flag is read from the proxy, so switching it on the component counts
    // from the next preparation onwards.
    const Collider2D* c = p.collider;
    if (!c || c->IsDestroyed() || c->Object().IsDestroyed()) return false;
    if (p.owner && (!p.owner->rb || !p.owner->simulated)) return false;
    return true;
  }
  // The handle tells whether the component still exists, the id whether it is still the same
  // registration that the event was queued for.
  static bool StillValid(const Handle<Collider2D>& h, uint32_t id) {
    Collider2D* c = h.Get();
    return c && c->proxy_ && c->proxy_->id == id && Participates(*c->proxy_);
  }

  // ---- bringing the world up to date ----

  void DropDestroyed() {
    // Destroyed components and objects leave at once, not only when the end of the frame
    // tears them down, so a later step in the same frame does not see them.
    scratchColliders.clear();
    for (auto& c : colliders)
      if (c->collider->IsDestroyed() || c->collider->Object().IsDestroyed())
        scratchColliders.push_back(c.get());
    // Gathered first and removed afterwards, because Remove erases from the list the loop above
    // walks.
    for (ColliderProxy* p : scratchColliders)
      Remove(*p->collider);
    scratchBodies.clear();
    for (auto& b : bodies)
      if (b->rb->IsDestroyed() || b->rb->Object().IsDestroyed()) scratchBodies.push_back(b.get());
    for (BodyProxy* p : scratchBodies)
      Remove(*p->rb);
  }

  static void FrameOf(const SceneObject& o, Vec2& position, float& angle) {
    Affine2 a = PlacementOf(o);
    position = {a.tx, a.ty};
    angle = a.Angle();
  }

  // Wakes the dynamic bodies near a body that was placed or reshaped. box2d's SetTransform wakes
  // nothing, so a sleeping body would otherwise go on hanging where its support used to be. The
  // query answers through ReportFixture, which wakeQuery switches to waking.
  void WakeAround(b2Body* body) {
    wakeQuery = true;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      // Fixtures of a disabled body have no entry in the broad phase, so there are no bounds to
      // ask for.
      if (!body->IsEnabled()) break;
      world.QueryAABB(this, f->GetAABB(0));
    }
    wakeQuery = false;
  }

  void PrepareBody(BodyProxy& b) {
    // Creates the body at the first call; later calls pass on just the settings that differ from
    // those last given, then compare the transform with what was last seen.
    Rigidbody2D& rb = *b.rb;
    Vec2 pos;
    float angle;
    FrameOf(rb.Object(), pos, angle);
    if (!b.body) {
      b2BodyDef def;
      def.type = ToB2(rb.bodyType);
      def.position = ToB2(pos);
      def.angle = angle;
      def.gravityScale = rb.gravityScale;
      def.linearDamping = rb.drag;
      def.angularDamping = rb.angularDrag;
      def.fixedRotation = rb.freezeRotation;
      def.enabled = rb.simulated;
      b.body = world.CreateBody(&def);
      b.type = rb.bodyType;
      b.gravityScale = rb.gravityScale;
      b.drag = rb.drag;
      b.angularDrag = rb.angularDrag;
      b.freezeRotation = rb.freezeRotation;
      b.simulated = rb.simulated;
      b.mass = rb.mass;
      b.massDirty = true;
      b.seenPosition = pos;
      b.seenAngle = angle;
      b.writtenPosition = b.body->GetPosition();
      b.writtenAngle = b.body->GetAngle();
      // Velocities set before the body existed are handed over once and cleared, so they cannot be
      // applied again to a body made later.
      b.body->SetLinearVelocity(ToB2(rb.pendingVelocity_));
      b.body->SetAngularVelocity(rb.pendingAngular_);
      rb.pendingVelocity_ = {};
      rb.pendingAngular_ = 0;
      b.touched = true;
      return;
    }
    if (rb.bodyType != b.type) {
      ++silent;
      b.body->SetType(ToB2(rb.bodyType));  // drops the body's contacts
      --silent;
      // The muted contacts will not be counted down, so their entries go. If the colliders still
      // touch, box2d makes new contacts in the next step and a fresh enter follows.
      ForgetSolid(b);
      b.type = rb.bodyType;
      b.massDirty = true;
      b.touched = true;
    }
    if (rb.gravityScale != b.gravityScale)
      b.body->SetGravityScale(b.gravityScale = rb.gravityScale);
    if (rb.drag != b.drag) b.body->SetLinearDamping(b.drag = rb.drag);
    if (rb.angularDrag != b.angularDrag) b.body->SetAngularDamping(b.angularDrag = rb.angularDrag);
    if (rb.freezeRotation != b.freezeRotation) {
      b.body->SetFixedRotation(b.freezeRotation = rb.freezeRotation);
      // SetFixedRotation makes box2d recompute the mass from the fixtures' density, which would
      // replace the mass the component asks for.
      b.massDirty = true;
    }
    if (rb.mass != b.mass) {
      b.mass = rb.mass;
      b.massDirty = true;
    }
    if (rb.simulated != b.simulated) {
      ++silent;
      b.body->SetEnabled(b.simulated = rb.simulated);
      --silent;
      // Disabling destroys the contacts without a count-down; dropping the entries keeps the
      // leaving silent and lets a later return start with an enter.
      if (!b.simulated) ForgetSolid(b);
    }
    // An exact comparison works because WriteBack reads the seen values back from the transform
    // after its own write; an untouched transform gives the same floats again.
    if (!(pos == b.seenPosition) || angle != b.seenAngle) {
      // Moved by hand (a drag, a tween, a script): the body goes where the transform says.
      b.body->SetTransform(ToB2(pos), angle);
      b.seenPosition = pos;
      b.seenAngle = angle;
      b.writtenPosition = b.body->GetPosition();
      b.writtenAngle = angle;
      b.touched = true;
      // A moved dynamic body has to wake itself to fall or collide; a static or kinematic one has
      // to wake the sleepers around it.
      if (b.type == BodyType::Dynamic)
        b.body->SetAwake(true);
      else
        WakeAround(b.body);
    }
  }

  // Walks from the collider's own object up to the root and takes the first object with a
  // registered body, so the nearest one wins.
  BodyProxy* OwnerOf(const ColliderProxy& p) const {
    if (bodyByObject.empty()) return nullptr;
    for (const SceneObject* o = &p.collider->Object(); o; o = o->ParentRaw()) {
      auto it = bodyByObject.find(o);
      if (it != bodyByObject.end()) return it->second;
    }
    return nullptr;
  }

  void PrepareCollider(ColliderProxy& p) {
    Collider2D& c = *p.collider;
    BodyProxy* owner = OwnerOf(p);
    if (owner != p.owner) {
      // Before the owner changes, since DropFixtures looks for the old fixtures on the old owner's
      // body.
      DropFixtures(p);
      p.owner = owner;
    }
    // Asked once and kept, because the call remembers the fields it compared and a second call
    // would find no change.
    bool shapeChanged = c.TakeShapeChange();
    if (c.isTrigger != p.trigger && p.built) {
      DropFixtures(p);
      // Turning into a trigger or back starts the collider's contacts afresh: its old pairs of
      // both kinds go without an exit.
      Forget(p);
    }
    p.trigger = c.isTrigger;

    Affine2 placement = PlacementOf(c.Object());
    // Most standing colliders never move: nothing to do while their placement holds.
    if (!owner && p.built && p.ownBody && !shapeChanged && placement.NearlyEqual(p.placement, 0))
      return;
    p.placement = placement;
    Affine2 frame;
    b2Body* body;
    if (owner) {
      Vec2 pos;
      float angle;
      FrameOf(owner->rb->Object(), pos, angle);
      frame = Affine2::Frame(pos, angle);
      // PrepareBody has run for every body by now, so the owner's body exists.
      body = owner->body;
    } else {
      Vec2 pos{placement.tx, placement.ty};
      float angle = placement.Angle();
      frame = Affine2::Frame(pos, angle);
      if (!p.ownBody) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(pos);
        def.angle = angle;
        p.ownBody = world.CreateBody(&def);
        p.seenPosition = pos;
        p.seenAngle = angle;
        p.moved = true;
      } else if (!(pos == p.seenPosition) || angle != p.seenAngle) {
        p.ownBody->SetTransform(ToB2(pos), angle);
        p.seenPosition = pos;
        p.seenAngle = angle;
        p.moved = true;
        WakeAround(p.ownBody);
      }
      body = p.ownBody;
    }
    Affine2 inverseFrame;
    // The result can be ignored: a frame is a rotation and a move, which always has an inverse.
    frame.Inverse(inverseFrame);
    // box2d bodies have no scale, so scale and offset go into the shape. With the body at (10, 0),
    // unrotated, and a child collider at (12, 0) with scale 2, the child's x becomes 2x + 12 in
    // the world and 2x + 2 in the body's frame; a corner at 0.5 lands at 3.
    Affine2 relative = inverseFrame * placement;
    // While a body travels, the same relation is computed from ever different floats. The
    // tolerance keeps that rounding from rebuilding the shape at each step.
    if (p.built && !shapeChanged && relative.NearlyEqual(p.relative, 1e-5f)) return;
    p.relative = relative;
    p.moved = true;
    Build(p, body);
    // A new or resized standing shape may now reach bodies that are asleep.
    if (!owner && p.built) WakeAround(body);
  }

  // Gives the collider's fixtures the current shape: in place when the pieces are alike (so
  // contacts carry on through a resize), afresh otherwise.
  void Build(ColliderProxy& p, b2Body* body) {
    scratchLocal.clear();
    p.collider->LocalPieces(scratchLocal);
    scratchPieces.clear();
    for (const ShapePiece& local : scratchLocal) {
      // Unusable pieces are left out, so a collider scaled to nothing ends up built with no
      // fixtures and is not tried again until its shape or relative placement changes.
      ShapePiece piece = local.Transformed(p.relative);
      if (piece.Usable()) scratchPieces.push_back(piece);
    }
    // With the same number of pieces and the same kinds in the same order, fixture i can take
    // piece i.
    bool alike = p.built && p.pieces.size() == scratchPieces.size();
    for (size_t i = 0; alike && i < scratchPieces.size(); ++i)
      alike = scratchPieces[i].kind == p.pieces[i].kind;
    if (alike) {
      bool changed = false;
      for (size_t i = 0; i < scratchPieces.size(); ++i) {
        if (scratchPieces[i] == p.pieces[i]) continue;
        SetShape(p.fixtures[i]->GetShape(), scratchPieces[i]);
        changed = true;
      }
      if (changed) {
        // Kept in step with the fixtures, since the next call compares against it.
        p.pieces = scratchPieces;
        // Refreshes the fixtures' bounds in the broad phase.
        body->SetTransform(body->GetPosition(), body->GetAngle());
        if (p.owner) p.owner->massDirty = true;
      }
      return;
    }
    if (p.built) {
      // Keep the standing body; only the fixtures go.
      ++silent;
      for (b2Fixture* f : p.fixtures)
        body->DestroyFixture(f);
      --silent;
      ForgetSolid(p);
      p.fixtures.clear();
    }
    p.pieces = scratchPieces;
    for (const ShapePiece& piece : p.pieces) {
      // Locals are enough here, as CreateFixture clones the shape it is given.
      b2PolygonShape polygon;
      b2CircleShape circle;
      b2FixtureDef def;
      if (piece.kind == ShapePiece::Kind::Circle) {
        SetShape(&circle, piece);
        def.shape = &circle;
      } else {
        SetShape(&polygon, piece);
        def.shape = &polygon;
      }
      // Any positive density would do for the proportions; FinishBody scales the result to the
      // component's mass.
      def.density = 1;
      def.friction = 0.4f;
      def.restitution = 0;
      def.isSensor = p.trigger;
      // The proxy lives behind a unique_ptr, so its address holds when the colliders list grows.
      def.userData.pointer = reinterpret_cast<uintptr_t>(&p);
      p.fixtures.push_back(body->CreateFixture(&def));
    }
    p.built = true;
    if (p.owner) p.owner->massDirty = true;
  }

  static void SetShape(b2Shape* shape, const ShapePiece& piece) {
    if (piece.kind == ShapePiece::Kind::Circle) {
      auto* c = static_cast<b2CircleShape*>(shape);
      c->m_p = ToB2(piece.center);
      c->m_radius = piece.radius;
      return;
    }
    b2Vec2 pts[b2_maxPolygonVertices];
    for (int i = 0; i < piece.count; ++i)
      pts[i] = ToB2(piece.points[i]);
    static_cast<b2PolygonShape*>(shape)->Set(pts, piece.count);
  }

  void FinishBody(BodyProxy& b) {
    Rigidbody2D& rb = *b.rb;
    // Other body types have no mass in box2d. Their flag is cleared below all the same, because a
    // change to dynamic sets it again in PrepareBody.
    if (b.massDirty && b.body->GetType() == b2_dynamicBody) {
      b.body->ResetMassData();  // density 1: the centre and the shape of the inertia
      b2MassData md;
      b.body->GetMassData(&md);
      // box2d takes a mass of 0 or less as 1, so a component mass of 0 would turn out heavier than
      // one of 0.5; the floor keeps it tiny.
      float mass = rb.mass > 1e-4f ? rb.mass : 1e-4f;
      float centreSq = b2Dot(md.center, md.center);
      if (md.mass > 0) {
        // box2d gives the inertia about the body's origin, so the part due to the centre's
        // distance is taken off, the rest scaled, and the distance part added for the new mass. A
        // unit box centred at (2, 0) has mass 1 and inertia 1/6 + 4; for mass 3 the spin is 0.5
        // and the result 0.5 + 3 * 4 = 12.5. With rotation locked the spin is 0, and the inertia
        // stays 0.
        float spin = (md.I - md.mass * centreSq) * (mass / md.mass);
        md.I = spin > 1e-9f ? spin + mass * centreSq : 0;
      } else {
        md.center.SetZero();
        md.I = 0;
      }
      md.mass = mass;
      b.body->SetMassData(&md);
    }
    b.massDirty = false;
    // After the mass, because an impulse changes the velocity by impulse / mass. On a body that is
    // not dynamic box2d ignores both calls, and the stored values are cleared anyway.
    if (rb.pendingImpulse_.x != 0 || rb.pendingImpulse_.y != 0)
      b.body->ApplyLinearImpulseToCenter(ToB2(rb.pendingImpulse_), true);
    if (rb.pendingForce_.x != 0 || rb.pendingForce_.y != 0)
      b.body->ApplyForceToCenter(ToB2(rb.pendingForce_), true);
    rb.pendingImpulse_ = rb.pendingForce_ = {};
    if (rb.hasPendingMove_) {
      rb.hasPendingMove_ = false;
      b.touched = true;
      b2Vec2 target = ToB2(rb.pendingMove_);
      if (b.type == BodyType::Kinematic && b.simulated) {
        b.sweeping = true;
        b.sweepTarget = target;
        b.sweepSavedVelocity = b.body->GetLinearVelocity();
        // The speed that covers the distance in exactly one step: with a step of 0.02, a target
        // 0.1 away gives 5 units a second. Moving by velocity lets the solver push dynamic bodies
        // in the way, which a plain SetTransform would not do.
        b.body->SetLinearVelocity((1.0f / kFixedStep) * (target - b.body->GetPosition()));
        b.body->SetAwake(true);
      } else {
        b.body->SetTransform(target, b.body->GetAngle());
        if (b.type == BodyType::Dynamic)
          b.body->SetAwake(true);
        else
          WakeAround(b.body);
      }
    }
  }

  // Bodies come first because colliders attach to them, and the bodies are finished last because
  // their mass depends on the fixtures the colliders built.
  void Prepare() {
    DropDestroyed();
    if (!keepMarks) {
      for (auto& b : bodies)
        b->touched = false;
      for (auto& c : colliders)
        c->moved = false;
    }
    keepMarks = false;
    for (auto& b : bodies)
      PrepareBody(*b);
    for (auto& c : colliders)
      PrepareCollider(*c);
    for (auto& b : bodies)
      FinishBody(*b);
  }

  // ---- after the solver ----

  void WriteBack() {
    for (auto& bp : bodies) {
      BodyProxy& b = *bp;
      if (b.sweeping) {
        b.sweeping = false;
        // Puts the body exactly on the target, which rounding or box2d's limit on movement per
        // step may have kept it from reaching.
        b.body->SetTransform(b.sweepTarget, b.body->GetAngle());
        b.body->SetLinearVelocity(b.sweepSavedVelocity);
      }
      // Static bodies are not moved by the solver, so their transforms are left as they are.
      if (b.type == BodyType::Static || !b.simulated) continue;
      b2Vec2 pos = b.body->GetPosition();
      float angle = b.body->GetAngle();
      bool moved = pos != b.writtenPosition;
      bool turned = angle != b.writtenAngle;
      // A body at rest leaves its transform alone, so no rounding creeps in step after step.
      if (!moved && !turned) continue;
      Transform& t = b.rb->Object().transform;
      if (moved) {
        // Physics knows just the plane: the depth, and below the x and y rotation, are kept from
        // the transform.
        Vec3 cur = t.Position();
        t.SetPosition({pos.x, pos.y, cur.z});
      }
      if (turned) {
        Vec3 e = t.EulerAngles();
        t.SetEulerAngles({e.x, e.y, angle * kRadToDeg});
      }
      b.writtenPosition = pos;
      b.writtenAngle = angle;
      // Reads back what the transform made of the values, so the next PrepareBody does not see
      // this write as a move by hand.
      FrameOf(b.rb->Object(), b.seenPosition, b.seenAngle);
    }
  }

  void FindTriggerPairs() {
    // Colliders on bodies that may have moved (awake, or placed by hand) may lie elsewhere.
    for (auto& c : colliders) {
      BodyProxy* b = c->owner;
      if (b && b->body && (b->touched || (b->type != BodyType::Static && b->body->IsAwake())))
        c->moved = true;
    }
    scratchPairs.clear();
    // A pair of colliders that both kept still overlaps as it did; only moved ones are tested.
    for (const TriggerPair& t : triggerPairs)
      if (!t.a->moved && !t.b->moved && Participates(*t.a) && Participates(*t.b))
        scratchPairs.push_back(t);
    QueryPairs([](const ColliderProxy& p) { return p.moved; });
    // Compare with the last step's pairs, both sorted by key.
    size_t i = 0, j = 0;
    // A merge of two sorted lists. Old keys 1, 2, 5 against new keys 2, 7 queue an exit for 1, a
    // stay for 2, an exit for 5 and an enter for 7.
    while (i < triggerPairs.size() || j < scratchPairs.size()) {
      if (j == scratchPairs.size() ||
          (i < triggerPairs.size() && triggerPairs[i].key < scratchPairs[j].key)) {
        const TriggerPair& gone = triggerPairs[i++];
        // Parted, unless one of them left physics (then nothing is said).
        if (Participates(*gone.a) && Participates(*gone.b))
          Queue(EventKind::TriggerExit, *gone.a, *gone.b, nullptr);
      } else if (i == triggerPairs.size() || scratchPairs[j].key < triggerPairs[i].key) {
        const TriggerPair& fresh = scratchPairs[j++];
        Queue(EventKind::TriggerEnter, *fresh.a, *fresh.b, nullptr);
      } else {
        Queue(EventKind::TriggerStay, *scratchPairs[j].a, *scratchPairs[j].b, nullptr);
        ++i;
        ++j;
      }
    }
    // Swapping makes the new pairs the current ones and keeps both buffers' capacity for the next
    // step.
    triggerPairs.swap(scratchPairs);
  }

  // Adds to scratchPairs the overlapping trigger pairs found by the wanted colliders' queries,
  // then sorts them by key without repeats.
  template <class Wanted>
  void QueryPairs(Wanted wanted) {
    for (auto& cp : colliders) {
      ColliderProxy& p = *cp;
      if (!wanted(p) || p.fixtures.empty() || !Participates(p)) continue;
      // A disabled body's fixtures have no bounds in the broad phase to query with.
      if (p.owner && !p.owner->body->IsEnabled()) continue;
      querying = &p;
      for (b2Fixture* f : p.fixtures) {
        queryingFixture = f;
        // The box query gives candidates only; ReportFixture does the exact shape test.
        world.QueryAABB(this, f->GetAABB(0));
      }
    }
    querying = nullptr;
    queryingFixture = nullptr;
    std::sort(scratchPairs.begin(), scratchPairs.end(),
              [](const TriggerPair& x, const TriggerPair& y) { return x.key < y.key; });
    // Two colliders made of several pieces can be found once for each overlapping pair of pieces,
    // and must still count as one pair.
    scratchPairs.erase(
        std::unique(scratchPairs.begin(), scratchPairs.end(),
                    [](const TriggerPair& x, const TriggerPair& y) { return x.key == y.key; }),
        scratchPairs.end());
  }

  // b2QueryCallback: candidates of the trigger pass, or dynamic bodies to wake.
  bool ReportFixture(b2Fixture* other) override {
    // Every path returns true, which tells box2d to go on, so one query sees all its candidates.
    if (wakeQuery) {
      if (other->GetBody()->GetType() == b2_dynamicBody) other->GetBody()->SetAwake(true);
      return true;
    }
    ColliderProxy* q = ProxyOf(other);
    ColliderProxy* p = querying;
    if (!q || q == p) return true;
    if (!p->trigger && !q->trigger) return true;
    // That collider's own query finds this pair (in a step, where every moved one queries).
    if (!checkingOne && q->moved && q->id < p->id) return true;
    // The null check matters: two standing colliders both have a null owner and yet do not share a
    // body.
    if (p->owner && p->owner == q->owner) return true;
    if (&q->collider->Object() == &p->collider->Object()) return true;
    if (!Participates(*q)) return true;
    if (!b2TestOverlap(queryingFixture->GetShape(), 0, other->GetShape(), 0,
                       queryingFixture->GetBody()->GetTransform(),
                       other->GetBody()->GetTransform()))
      return true;
    ColliderProxy* lo = p->id < q->id ? p : q;
    ColliderProxy* hi = p->id < q->id ? q : p;
    scratchPairs.push_back({PairKey(lo->id, hi->id), lo, hi});
    return true;
  }

  // b2ContactFilter: triggers are found by the shape pass, never by the solver.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    // Refused before box2d makes a contact, so BeginContact and EndContact see solid fixtures
    // alone.
    if (a->IsSensor() || b->IsSensor()) return false;
    return b2ContactFilter::ShouldCollide(a, b);
  }

  SolidPair* FindSolid(uint64_t key) {
    for (auto& s : solidPairs)
      if (s.key == key) return &s;
    return nullptr;
  }

  // Called by box2d inside world.Step. It only records; the events are made afterwards, since the
  // world is locked here and hooks may change it.
  void BeginContact(b2Contact* contact) override {
    if (silent) return;
    ColliderProxy* pa = ProxyOf(contact->GetFixtureA());
    ColliderProxy* pb = ProxyOf(contact->GetFixtureB());
    if (!pa || !pb || pa == pb) return;
    uint64_t key = PairKey(pa->id, pb->id);
    SolidPair* s = FindSolid(key);
    if (!s) {
      bool aFirst = pa->id < pb->id;
      s = &solidPairs.emplace_back();
      s->key = key;
      s->a = aFirst ? pa : pb;
      s->b = aFirst ? pb : pa;
    }
    ++s->touching;
    if (s->hasInfo) return;
    s->hasInfo = true;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    ContactInfo& info = s->info;
    info.count = std::min(contact->GetManifold()->pointCount, 2);
    for (int k = 0; k < info.count; ++k)
      info.points[k] = FromB2(wm.points[k]);
    // box2d chooses the order of its two fixtures itself. When it differs from the pair's order by
    // id, the normal is negated and the velocities are swapped, so the info always reads from a to
    // b.
    bool flipped = s->a != pa;
    info.normal = flipped ? FromB2(-wm.normal) : FromB2(wm.normal);
    b2Vec2 at = info.count > 0 ? wm.points[0] : contact->GetFixtureA()->GetBody()->GetWorldCenter();
    b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(at);
    b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(at);
    info.velocityA = FromB2(flipped ? vb : va);
    info.velocityB = FromB2(flipped ? va : vb);
  }

  void EndContact(b2Contact* contact) override {
    if (silent) return;
    ColliderProxy* pa = ProxyOf(contact->GetFixtureA());
    ColliderProxy* pb = ProxyOf(contact->GetFixtureB());
    if (!pa || !pb) return;
    if (SolidPair* s = FindSolid(PairKey(pa->id, pb->id)); s && s->touching > 0) --s->touching;
  }

  // Compares the state before the step with the state after it. A pair that touched and parted
  // within one step has both at zero, so it gives no event and is dropped.
  void FindSolidEvents() {
    for (auto& s : solidPairs) {
      if (!s.wasTouching && s.touching > 0)
        Queue(EventKind::CollisionEnter, *s.a, *s.b, &s.info);
      else if (s.wasTouching && s.touching == 0)
        Queue(EventKind::CollisionExit, *s.a, *s.b, nullptr);
    }
    std::erase_if(solidPairs, [](const SolidPair& s) { return s.touching == 0; });
    for (auto& s : solidPairs) {
      s.wasTouching = true;
      s.hasInfo = false;
    }
  }

  // Stores handles and ids rather than proxies, because a hook run for an earlier event may free
  // the proxy before this one is delivered.
  void Queue(EventKind kind, ColliderProxy& a, ColliderProxy& b, const ContactInfo* info) {
    Event& e = events.emplace_back();
    e.kind = kind;
    e.a = Handle<Collider2D>(a.collider);
    e.b = Handle<Collider2D>(b.collider);
    e.idA = a.id;
    e.idB = b.id;
    e.info = info ? *info : ContactInfo{};
  }

  // ---- delivery ----

  void Dispatch() {
    // Handlers may destroy, switch off or add colliders; every delivery re-checks both sides.
    for (size_t i = 0; i < events.size(); ++i) {
      // The stepping flag is still set during delivery, so a hook that asks for a step or a
      // contact check cannot add to the list being walked.
      Event& e = events[i];
      DeliverSide(e, true);
      DeliverSide(e, false);
    }
    events.clear();
  }

  void DeliverSide(const Event& e, bool sideA) {
    // Checked again for the second side, since the first side's hooks may have removed either
    // collider.
    if (!StillValid(e.a, e.idA) || !StillValid(e.b, e.idB)) return;
    Collider2D& own = sideA ? *e.a : *e.b;
    Collider2D& other = sideA ? *e.b : *e.a;
    SceneObject& object = own.Object();
    Collision2D collision;
    if (e.kind == EventKind::CollisionEnter || e.kind == EventKind::CollisionExit) {
      collision.collider = Handle<Collider2D>(&other);
      collision.ownCollider = Handle<Collider2D>(&own);
      collision.otherObject = other.ObjectHandle();
      collision.otherBody = other.AttachedRigidbody();
      collision.contactCount = e.info.count;
      for (int k = 0; k < e.info.count; ++k)
        collision.contacts[k] = e.info.points[k];
      // The stored normal runs from a to b, so side b sees it reversed. Likewise, when a hits a
      // resting b at (3, 0), a is told (-3, 0) and b is told (3, 0).
      collision.normal = sideA ? e.info.normal : e.info.normal * -1.0f;
      collision.relativeVelocity =
          sideA ? e.info.velocityB - e.info.velocityA : e.info.velocityA - e.info.velocityB;
    }
    // A private list when a handler somehow runs a step of its own.
    std::vector<Handle<Component>> local;
    std::vector<Handle<Component>>& list = scratchComponents.empty() ? scratchComponents : local;
    // A copy of the component list as handles, because a hook may add or destroy components while
    // it is being walked.
    for (size_t k = 0; k < object.ComponentCount(); ++k)
      list.emplace_back(object.ComponentAt(k));
    Engine* engine = Engine::CurrentOrNull();
    for (auto& h : list) {
      if (!StillValid(e.a, e.idA) || !StillValid(e.b, e.idB)) break;
      Component* c = h.Get();
      if (!c || c->IsDestroyed()) continue;
      auto call = [&] {
        switch (e.kind) {
          case EventKind::TriggerEnter:
            c->OnTriggerEnter2D(other);
            break;
          case EventKind::TriggerStay:
            c->OnTriggerStay2D(other);
            break;
          case EventKind::TriggerExit:
            c->OnTriggerExit2D(other);
            break;
          case EventKind::CollisionEnter:
            c->OnCollisionEnter2D(collision);
            break;
          case EventKind::CollisionExit:
            c->OnCollisionExit2D(collision);
            break;
        }
      };
      // Indexed by EventKind, so the order must match the enum's.
      static const char* const names[] = {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D",
                                          "OnCollisionEnter2D", "OnCollisionExit2D"};
      if (engine)
        engine->Guard(*c, names[int(e.kind)], call);
      else
        call();
    }
    list.clear();
  }

  // ---- one step ----

  void StepOnce() {
    if (stepping) {
      Log::Error("A physics step was asked for during a physics step; ignored");
      return;
    }
    stepping = true;
    Prepare();
    // After Prepare, which may have dropped pairs, and before the solver, whose contact callbacks
    // change the counts.
    for (auto& s : solidPairs) {
      s.wasTouching = s.touching > 0;
      s.hasInfo = false;
    }
    // The last two arguments are box2d's velocity and position iterations.
    world.Step(kFixedStep, 8, 3);
    ++steps;
    // Before the trigger pass, so swept bodies are tested at their exact targets, and before
    // delivery, so hooks read the new transforms.
    WriteBack();
    FindSolidEvents();
    FindTriggerPairs();
    // Comes last, when no collider, body or pair list is being walked: a hook may unregister
    // components, which erases from those lists.
    Dispatch();
    stepping = false;
  }

  // ---- a contact check between steps ----

  static bool Within(const SceneObject& o, const SceneObject& root) {
    for (const SceneObject* at = &o; at; at = at->ParentRaw())
      if (at == &root) return true;
    return false;
  }

  // Reports the trigger overlaps of the colliders on this object and below it at once, without
  // running the solver. A new pair gets an enter and a stay, a known one a stay; partings are left
  // to the next step.
  void TouchNow(const SceneObject& object) {
    if (stepping) return;
    stepping = true;
    Prepare();
    scratchPairs.clear();
    // Other moved colliders do not query here. Without this flag a pair would be skipped whenever
    // the other collider had moved and had the lower id.
    checkingOne = true;
    QueryPairs([&object](const ColliderProxy& p) { return Within(p.collider->Object(), object); });
    checkingOne = false;
    for (const TriggerPair& pair : scratchPairs) {
      auto at = std::lower_bound(
          triggerPairs.begin(), triggerPairs.end(), pair.key,
          [](const TriggerPair& t, uint64_t key) { return t.key < key; });
      if (at == triggerPairs.end() || at->key != pair.key) {
        Queue(EventKind::TriggerEnter, *pair.a, *pair.b, nullptr);
        // Inserted at its sorted place, so the next step finds the pair known and does not report
        // a second enter.
        triggerPairs.insert(at, pair);
      }
      Queue(EventKind::TriggerStay, *pair.a, *pair.b, nullptr);
    }
    scratchPairs.clear();
    keepMarks = true;
    Dispatch();
    stepping = false;
  }

  // ---- pointer ----

  static bool TakesPointer(const SceneObject& o) {
    for (size_t k = 0; k < o.ComponentCount(); ++k) {
      Component* c = o.ComponentAt(k);
      if (c->IsActiveAndEnabled() && dynamic_cast<PointerReceiver*>(c)) return true;
    }
    return false;
  }

  void CollectHits(Vec2 screen, std::vector<PointerHit>& out) {
    Camera* camera = Camera::Main();
    if (!camera) return;
    Vec2 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).XY();
    // Repeats are looked for only among the hits added by this call; what other sources put in
    // before stays as it is.
    size_t first = out.size();
    auto add = [&](SceneObject& o) {
      for (size_t k = first; k < out.size(); ++k)
        if (out[k].object.Get() == &o) return;
      // Without a draw order all objects get 0, and Input::InFront decides by depth and hierarchy.
      long long front = input && input->drawOrderKey ? input->drawOrderKey(o) : 0;
      out.push_back({o.Self(), false, front});
    };
    for (auto& cp : colliders) {
      Collider2D& c = *cp->collider;
      if (!Participates(*cp) || !c.IsActiveAndEnabled()) continue;
      // OverlapPoint uses the transform rather than the box2d body, so an object dragged since the
      // last step is hit where it is now.
      if (TakesPointer(c.Object()) && c.OverlapPoint(p)) add(c.Object());
    }
    for (PointerHitArea* a : hitAreas) {
      if (!a->IsActiveAndEnabled()) continue;
      if (TakesPointer(a->Object()) && a->Contains(p)) add(a->Object());
    }
  }
};

PhysicsSystem::PhysicsSystem(Input* input) : impl_(std::make_unique<Impl>(*this)) {
  // The input keeps a raw pointer to this member, which the destructor takes back.
  impl_->hits.impl = impl_.get();
  impl_->input = input;
  if (input) input->hitSources.push_back(&impl_->hits);
  // Reserve the per-step lists so a steady scene steps without allocating.
  impl_->triggerPairs.reserve(256);
  impl_->scratchPairs.reserve(256);
  impl_->solidPairs.reserve(256);
  impl_->events.reserve(256);
  impl_->scratchComponents.reserve(16);
}

PhysicsSystem::~PhysicsSystem() {
  // The input this source was given to may already be gone (systems go in order); it is
  // only touched while it is still the current one.
  if (impl_->input && Input::Instance() == impl_->input)
    std::erase(impl_->input->hitSources, &impl_->hits);
  // Components may outlive the system; with these pointers cleared they hold nothing that leads
  // back to freed memory.
  for (auto& c : impl_->colliders) {
    c->collider->proxy_ = nullptr;
    c->collider->system_ = nullptr;
  }
  for (auto& b : impl_->bodies) {
    b->rb->proxy_ = nullptr;
    b->rb->system_ = nullptr;
  }
  for (PointerHitArea* a : impl_->hitAreas)
    a->system_ = nullptr;
}

PhysicsSystem* PhysicsSystem::Instance() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->GetSystem<PhysicsSystem>() : nullptr;
}

Vec2 PhysicsSystem::Gravity() const {
  return FromB2(impl_->world.GetGravity());
}
void PhysicsSystem::SetGravity(Vec2 g) {
  impl_->world.SetGravity(ToB2(g));
}

void PhysicsSystem::StepPhysics() {
  Impl& m = *impl_;
  // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over to the next frame.
  // At time scale 0 nothing is added, so no step runs.
  m.accumulator += Time::DeltaTime();
  int run = 0;
  // A small tolerance so that frames summing to a step (e.g. 0.01 + 0.01) make one.
  while (m.accumulator >= kFixedStep - 1e-6 && run < kMaxStepsPerFrame) {
    m.accumulator -= kFixedStep;
    ++run;
    m.StepOnce();
  }
  if (m.accumulator >= kFixedStep) m.accumulator = 0;  // a stall: drop what could not be run
  // The tolerance can let a step run slightly early: 0.0199995 minus 0.02 leaves a tiny negative
  // rest, which is dropped.
  if (m.accumulator < 0) m.accumulator = 0;
}

// Runs one step at once and leaves the accumulated frame time as it is.
void PhysicsSystem::Step() {
  impl_->StepOnce();
}
void PhysicsSystem::TouchNow(const SceneObject& object) {
  impl_->TouchNow(object);
}
long long PhysicsSystem::StepCount() const {
  return impl_->steps;
}
int PhysicsSystem::ColliderCount() const {
  return int(impl_->colliders.size());
}
int PhysicsSystem::BodyCount() const {
  return int(impl_->bodies.size());
}

// Registering twice is harmless; a second proxy would leave the first without a component that
// points to it.
void PhysicsSystem::Register(Collider2D& c) {
  if (!c.proxy_) impl_->Add(c);
}
void PhysicsSystem::Unregister(Collider2D& c) {
  impl_->Remove(c);
}
void PhysicsSystem::Register(Rigidbody2D& r) {
  if (!r.proxy_) impl_->Add(r);
}
void PhysicsSystem::Unregister(Rigidbody2D& r) {
  impl_->Remove(r);
}
void PhysicsSystem::Register(PointerHitArea& a) {
  if (a.system_) return;
  a.system_ = this;
  impl_->hitAreas.push_back(&a);
}
void PhysicsSystem::Unregister(PointerHitArea& a) {
  std::erase(impl_->hitAreas, &a);
  a.system_ = nullptr;
}

Vec2 PhysicsSystem::BodyVelocity(const Rigidbody2D& r) const {
  if (r.proxy_ && r.proxy_->body) return FromB2(r.proxy_->body->GetLinearVelocity());
  // Before the body exists the answer is the value waiting to be handed to it.
  return r.pendingVelocity_;
}

void PhysicsSystem::SetBodyVelocity(Rigidbody2D& r, Vec2 v) {
  if (r.proxy_ && r.proxy_->body) {
    r.proxy_->body->SetLinearVelocity(ToB2(v));
    // During a sweep WriteBack restores the saved velocity, so the new one has to be stored there
    // too or it would be lost.
    if (r.proxy_->sweeping) r.proxy_->sweepSavedVelocity = ToB2(v);
  } else {
    r.pendingVelocity_ = v;
  }
}

float PhysicsSystem::BodyAngularVelocity(const Rigidbody2D& r) const {
  if (r.proxy_ && r.proxy_->body) return r.proxy_->body->GetAngularVelocity();
  return r.pendingAngular_;
}

void PhysicsSystem::SetBodyAngularVelocity(Rigidbody2D& r, float w) {
  if (r.proxy_ && r.proxy_->body)
    r.proxy_->body->SetAngularVelocity(w);
  else
    r.pendingAngular_ = w;
}

bool PhysicsSystem::BodyPlacement(const Rigidbody2D& r, Vec2& position, float& radians) const {
  if (!r.proxy_ || !r.proxy_->body) return false;
  position = FromB2(r.proxy_->body->GetPosition());
  radians = r.proxy_->body->GetAngle();
  return true;
}

bool PhysicsSystem::ApplyBodyForce(Rigidbody2D& r, Vec2 force, bool impulse) {
  // False means nothing was applied because there is no body yet; FinishBody applies what waits in
  // the component's pending fields.
  if (!r.proxy_ || !r.proxy_->body) return false;
  if (impulse)
    r.proxy_->body->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    r.proxy_->body->ApplyForceToCenter(ToB2(force), true);
  return true;
}

Handle<Rigidbody2D> PhysicsSystem::BodyOf(const Collider2D& c) const {
  if (!c.proxy_) return {};
  // A built collider answers with the body its fixtures are on. One not built yet, or dropped
  // since, has no reliable owner, so the hierarchy is searched as the next step would do.
  BodyProxy* owner = c.proxy_->built ? c.proxy_->owner : impl_->OwnerOf(*c.proxy_);
  return owner ? Handle<Rigidbody2D>(owner->rb) : Handle<Rigidbody2D>();
}

}  // namespace engine
