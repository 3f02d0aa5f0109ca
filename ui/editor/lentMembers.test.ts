import { describe, expect, it } from 'vitest';
import { lendMembers, type LentMembers } from './lentMembers';

/** A family with a method, a getter and a field it writes itself. */
class Counter {
  count = 0;
  constructor(private readonly step: number) {}

  add(times = 1): number {
    this.count += this.step * times;
    return this.count;
  }

  get doubled(): number {
    return this.count * 2;
  }
}

const counterMembers = ['add', 'doubled', 'count'] as const satisfies readonly (keyof Counter)[];

// eslint-disable-next-line @typescript-eslint/no-unsafe-declaration-merging, @typescript-eslint/no-empty-object-type
interface Host extends LentMembers<Counter, typeof counterMembers> {}
// eslint-disable-next-line @typescript-eslint/no-unsafe-declaration-merging
class Host {
  constructor(readonly counter: Counter) {}

  static {
    lendMembers(Host.prototype, (host) => host.counter, counterMembers, Counter.prototype);
  }
}

describe('members a family lends', () => {
  it('calls the family of its own host and reads the family as it is at that moment', () => {
    const one = new Host(new Counter(1));
    const ten = new Host(new Counter(10));
    expect(one.add()).toBe(1);
    expect(ten.add(2)).toBe(20);
    expect([one.count, one.doubled, ten.count, ten.doubled]).toEqual([1, 2, 20, 40]);
    one.counter.count = 7;
    expect([one.count, one.doubled]).toEqual([7, 14]);
  });

  it('lets a stand-in replace a method on one host only, and keeps the rest read-only', () => {
    const stood = new Host(new Counter(1));
    const other = new Host(new Counter(1));
    stood.add = () => -1;
    expect([stood.add(), other.add()]).toEqual([-1, 1]);
    expect(() => {
      (stood as { count: number }).count = 5;
    }).toThrow(TypeError);
    expect(stood.count).toBe(0);
  });

  it('refuses a name its host already has', () => {
    class Taken {
      add(): number {
        return 0;
      }
    }
    expect(() => lendMembers(Taken.prototype, () => new Counter(1), ['add'], Counter.prototype)).toThrow('"add"');
  });
});
