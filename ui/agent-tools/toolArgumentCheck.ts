import { jsonValueText } from '../core/document/plainValueText';
import type { PropertySchema, ToolDefinition } from './toolDefinitions';
import { ownRefusal } from './toolOwnRefusals';

type Args = Readonly<Record<string, unknown>>;

/** Each JSON type a property may declare, and whether a value is of it. */
const typeTests: ReadonlyMap<string, (value: unknown) => boolean> = new Map([
  ['string', (value: unknown) => typeof value === 'string'],
  ['number', (value: unknown) => typeof value === 'number' && Number.isFinite(value)],
  ['integer', (value: unknown) => Number.isInteger(value)],
  ['boolean', (value: unknown) => typeof value === 'boolean'],
  ['object', (value: unknown) => isPlainObject(value)],
  ['array', (value: unknown) => Array.isArray(value)],
  ['null', (value: unknown) => value === null],
]);

const typeWords: ReadonlyMap<string, [single: string, plural: string]> = new Map([
  ['string', ['a string', 'strings']],
  ['number', ['a number', 'numbers']],
  ['integer', ['an integer', 'integers']],
  ['boolean', ['true or false', 'booleans']],
  ['object', ['an object', 'objects']],
  ['array', ['an array', 'arrays']],
  ['null', ['null', 'nulls']],
]);

function isPlainObject(value: unknown): value is Args {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function declaredTypes(schema: PropertySchema): string[] {
  const { type } = schema;
  if (typeof type === 'string') return [type];
  return Array.isArray(type) ? type.filter((name): name is string => typeof name === 'string') : [];
}

const numberOf = (value: unknown): number | undefined => (typeof value === 'number' ? value : undefined);

/** A number schema's bounds in words: "from 1 to 32", "above 0 and at most 4096", "" when it has none. */
function boundsText(schema: PropertySchema): string {
  const minimum = numberOf(schema.minimum);
  const maximum = numberOf(schema.maximum);
  const above = numberOf(schema.exclusiveMinimum);
  if (minimum !== undefined && maximum !== undefined) return ` from ${minimum} to ${maximum}`;
  if (above !== undefined && maximum !== undefined) return ` above ${above} and at most ${maximum}`;
  if (minimum !== undefined) return ` of at least ${minimum}`;
  if (above !== undefined) return ` above ${above}`;
  if (maximum !== undefined) return ` of at most ${maximum}`;
  return '';
}

/** What a property schema asks for, in words: "one of 1, 2, 4, 8", "an integer from 1 to 32", "an array of strings". */
export function expectedText(schema: PropertySchema): string {
  if (Array.isArray(schema.enum)) return `one of ${schema.enum.map((option) => jsonValueText(option)).join(', ')}`;
  const types = declaredTypes(schema);
  const { items } = schema;
  if (types.length === 1 && (types[0] === 'integer' || types[0] === 'number')) {
    return `${typeWords.get(types[0])![0]}${boundsText(schema)}`;
  }
  if (types.length === 1 && types[0] === 'array' && isPlainObject(items)) {
    const itemTypes = declaredTypes(items);
    if (itemTypes.length === 1) return `an array of ${typeWords.get(itemTypes[0])?.[1] ?? itemTypes[0]}`;
  }
  return types.map((name) => typeWords.get(name)?.[0] ?? name).join(' or ') || 'any value';
}

/** Where in the arguments a value sits, as a refusal names it: `sheet.wrap.kind`, `ops[2].name`. */
type Path = string;

interface Refusal {
  path: Path;
  detail: string;
}

function keyPath(path: Path, key: string): Path {
  return path === '' ? key : `${path}.${key}`;
}

/** Whether a number lies outside its schema's bounds. */
function boundProblem(schema: PropertySchema, value: number): boolean {
  const minimum = numberOf(schema.minimum);
  const maximum = numberOf(schema.maximum);
  const above = numberOf(schema.exclusiveMinimum);
  return (
    (minimum !== undefined && value < minimum) ||
    (maximum !== undefined && value > maximum) ||
    (above !== undefined && value <= above)
  );
}

/**
 * The first place where the value breaks the schema, depth first in the schema's own order of
 * properties: its type, options, bounds and length, then an object's required and declared
 * properties (and, where the schema shuts it, any other key), then a list's items.
 */
function refusalOf(schema: PropertySchema, value: unknown, path: Path): Refusal | null {
  const types = declaredTypes(schema);
  const mismatch = (): Refusal => ({ path, detail: `expected ${expectedText(schema)}, got ${jsonValueText(value)}` });
  if (types.length > 0 && !types.some((name) => typeTests.get(name)?.(value) ?? true)) return mismatch();
  if (Array.isArray(schema.enum) && !schema.enum.some((option) => option === value)) return mismatch();
  if (typeof value === 'number' && boundProblem(schema, value)) return mismatch();
  if (typeof value === 'string' && typeof schema.maxLength === 'number' && value.length > schema.maxLength) {
    return { path, detail: `expected at most ${schema.maxLength} characters, got ${value.length}` };
  }
  if (isPlainObject(value)) return objectRefusal(schema, value, path);
  if (Array.isArray(value) && isPlainObject(schema.items)) {
    for (let index = 0; index < value.length; index++) {
      const refusal = refusalOf(schema.items, value[index], `${path}[${index}]`);
      if (refusal) return refusal;
    }
  }
  return null;
}

function objectRefusal(schema: PropertySchema, value: Args, path: Path): Refusal | null {
  const properties = isPlainObject(schema.properties) ? (schema.properties as Readonly<Record<string, PropertySchema>>) : {};
  const required = Array.isArray(schema.required) ? (schema.required as unknown[]) : [];
  for (const name of required) {
    if (typeof name !== 'string' || (Object.hasOwn(value, name) && value[name] !== undefined)) continue;
    const declared = properties[name];
    return { path: keyPath(path, name), detail: `it is required (${declared ? expectedText(declared) : 'any value'})` };
  }
  for (const [name, declared] of Object.entries(properties)) {
    if (!Object.hasOwn(value, name) || value[name] === undefined) continue;
    const refusal = refusalOf(declared, value[name], keyPath(path, name));
    if (refusal) return refusal;
  }
  const { additionalProperties } = schema;
  if (additionalProperties === false) {
    const unknown = Object.keys(value).find((key) => !Object.hasOwn(properties, key));
    if (unknown !== undefined) {
      return { path: keyPath(path, unknown), detail: `unknown key (accepted: ${Object.keys(properties).join(', ')})` };
    }
  } else if (isPlainObject(additionalProperties)) {
    for (const [name, item] of Object.entries(value)) {
      if (Object.hasOwn(properties, name) || item === undefined) continue;
      const refusal = refusalOf(additionalProperties, item, keyPath(path, name));
      if (refusal) return refusal;
    }
  }
  return null;
}

/**
 * Checks a tool call's arguments against the tool's published input schema before anything runs,
 * nested objects and list items included: required arguments, types, options, numeric bounds,
 * string lengths, and keys an inner object does not take. Top-level arguments the schema does not
 * declare pass unchecked. The refusal names the argument, what was expected and what came, in the
 * tool's own words where it has them; null when the arguments fit.
 */
export function toolArgumentProblem(tool: Pick<ToolDefinition, 'name' | 'inputSchema'>, args: Args): string | null {
  const refusal = refusalOf(tool.inputSchema, args, '');
  if (!refusal) return null;
  const topName = refusal.path.split(/[.[]/, 1)[0];
  const own = topName === refusal.path ? ownRefusal(tool.name, topName, args[topName]) : undefined;
  return own ?? `invalid argument \`${refusal.path}\` of ${tool.name}: ${refusal.detail}`;
}
