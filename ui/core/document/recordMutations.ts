import { longList, nestedLists, nestedRecords } from './hostileValueFixtures';

/*
 * Test support: a parsed `.ulo` record spoiled at random, the way a damaged or hostile file could
 * be: a value anywhere in its tree replaced by one of the wrong type, size or form, a key deleted,
 * a list entry repeated, or a value put where another one belongs (duplicate ids, references that
 * lead nowhere or to the wrong record).
 */

type Json = null | boolean | number | string | Json[] | { [key: string]: Json };
type JsonHolder = Json[] | { [key: string]: Json };
type Path = (string | number)[];

/** A fresh copy, so that no value is put into the tree twice or into itself. */
const copyOf = (value: Json): Json => JSON.parse(JSON.stringify(value)) as Json;

/** Random choices drawn from one seeded source. */
class Choices {
  constructor(private readonly random: () => number) {}

  below(count: number): number {
    return Math.floor(this.random() * count);
  }

  chance(probability: number): boolean {
    return this.random() < probability;
  }

  one<T>(list: readonly T[]): T {
    return list[this.below(list.length)];
  }
}

/** Keys whose values size a buffer: small values mostly, and now and then one that must be refused before allocation. */
const sizeKeys = new Set(['width', 'height', 'cols', 'rows', 'tile', 'w', 'h', 'paletteGridCols', 'paletteGridRows']);
const hugeSizes: Json[] = [0, -1, 4097, 65536, 1e9, 2 ** 31, 2 ** 53, 2.5, '8', null];

/** Keys and lists whose texts are decoded as base64. */
const encodedKeys = new Set(['images', 'cells', 'data']);
const badBase64: Json[] = ['', '!!!!', 'A', 'AB', 'ABC', 'A===', 'AAAA====', '*AQID', ' AQ ID ', 'AQID\n', 'A'.repeat(20_000)];

const hostileValues: Json[] = [
  null,
  true,
  false,
  0,
  1,
  2,
  3,
  -1,
  0.5,
  1.5,
  -0.5,
  99,
  1e9,
  1e300,
  -1e300,
  2 ** 53 + 2,
  '',
  ' ',
  'x',
  'a',
  'g',
  'bg',
  'clip-hero',
  'clip-A',
  'variant-night',
  'deformer-tilt',
  'no-such-id',
  '#ff0000',
  '#zzzzzz',
  'transparent',
  'loop',
  'group',
  'clip',
  'terrain',
  [],
  {},
  [0],
  [null],
  ['x', 'a'],
  { x: 1, y: 1 },
  { kind: 'rotate', degrees: 5 },
  longList(300) as Json,
  'x'.repeat(3000),
  nestedLists(2000) as Json,
  nestedRecords(2000) as Json,
];

/** Every path in the tree below the root, lists sampled at their first entries so a long list costs little. */
function pathsOf(value: Json, prefix: Path = [], paths: Path[] = []): Path[] {
  if (prefix.length > 12 || value === null || typeof value !== 'object') return paths;
  const keys: (string | number)[] = Array.isArray(value) ? [...value.keys()].slice(0, 40) : Object.keys(value);
  for (const key of keys) {
    const path = [...prefix, key];
    paths.push(path);
    pathsOf((value as Record<string | number, Json>)[key], path, paths);
  }
  return paths;
}

function holderOf(root: Json, path: Path): JsonHolder {
  let holder = root as JsonHolder;
  for (const key of path.slice(0, -1)) holder = (holder as Record<string | number, Json>)[key] as JsonHolder;
  return holder;
}

function valueAt(root: Json, path: Path): Json {
  return (holderOf(root, path) as Record<string | number, Json>)[path[path.length - 1]];
}

/** A value that does not belong at the path, chosen by what the key there usually holds. */
function hostileValueFor(path: Path, current: Json, choose: Choices): Json {
  const key = path[path.length - 1];
  const owner = path[path.length - 2];
  if (typeof key === 'string' && sizeKeys.has(key)) {
    return choose.chance(0.85) ? 1 + choose.below(12) : choose.one(hugeSizes);
  }
  const encoded = (typeof key === 'string' && encodedKeys.has(key)) || (typeof owner === 'string' && encodedKeys.has(owner));
  if (encoded && typeof current === 'string' && choose.chance(0.7)) return choose.one(badBase64);
  return choose.one(hostileValues);
}

/** A copy of the record with one mutation; a description of it for the failure message. */
function mutateOnce(record: Json, choose: Choices): string {
  const paths = pathsOf(record);
  if (paths.length === 0) return 'nothing to mutate';
  const path = choose.one(paths);
  const holder = holderOf(record, path);
  const key = path[path.length - 1];
  const where = path.join('.');
  const roll = choose.below(100);
  if (roll < 10 && !Array.isArray(holder)) {
    // A key that some record of the file has, given to this one: a parent, a placement or a loop where none was.
    const added = choose.one(paths.map((other) => other[other.length - 1]).filter((name) => typeof name === 'string'));
    holder[added] = copyOf(choose.chance(0.5) ? valueAt(record, choose.one(paths)) : hostileValueFor([added], null, choose));
    return `added ${[...path.slice(0, -1), added].join('.')} = ${JSON.stringify(holder[added])?.slice(0, 60)}`;
  }
  if (roll < 25 && !Array.isArray(holder)) {
    delete holder[key as string];
    return `deleted ${where}`;
  }
  if (roll < 40 && Array.isArray(holder)) {
    const at = choose.below(holder.length + 1);
    holder.splice(at, 0, copyOf(holder[key as number]));
    return `repeated ${where} at ${at}`;
  }
  const value = copyOf(roll < 55 ? valueAt(record, choose.one(paths)) : hostileValueFor(path, valueAt(record, path), choose));
  (holder as Record<string | number, Json>)[key] = value;
  return `${where} = ${JSON.stringify(value)?.slice(0, 60)}`;
}

/** Mutations of one record, from a seed: each `next` gives a fresh copy spoiled one to three times. */
export class RecordMutations {
  private readonly choose: Choices;

  constructor(
    private readonly source: unknown,
    random: () => number,
  ) {
    this.choose = new Choices(random);
  }

  /** The mutated record as a file would give it (through its JSON text), and what was done to it. */
  next(): { record: unknown; mutations: string[] } {
    const record = copyOf(this.source as Json);
    const mutations = Array.from({ length: 1 + this.choose.below(3) }, () => mutateOnce(record, this.choose));
    return { record: JSON.parse(JSON.stringify(record)) as unknown, mutations };
  }
}
