import { jsonValueText } from '../core/document/plainValueText';
import type { PropertySchema, ToolDefinition } from './toolDefinitions';

type Args = Readonly<Record<string, unknown>>;

/** Each JSON type a property may declare, and whether a value is of it. */
const typeTests: ReadonlyMap<string, (value: unknown) => boolean> = new Map([
  ['string', (value: unknown) => typeof value === 'string'],
  ['number', (value: unknown) => typeof value === 'number' && Number.isFinite(value)],
  ['integer', (value: unknown) => Number.isInteger(value)],
  ['boolean', (value: unknown) => typeof value === 'boolean'],
  ['object', (value: unknown) => typeof value === 'object' && value !== null && !Array.isArray(value)],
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

function declaredTypes(schema: PropertySchema): string[] {
  const { type } = schema;
  if (typeof type === 'string') return [type];
  return Array.isArray(type) ? type.filter((name): name is string => typeof name === 'string') : [];
}

/** What a property schema asks for, in words: "one of 1, 2, 4, 8", "an integer from 1 to 32", "an array of strings". */
export function expectedText(schema: PropertySchema): string {
  if (Array.isArray(schema.enum)) return `one of ${schema.enum.map((option) => jsonValueText(option)).join(', ')}`;
  const types = declaredTypes(schema);
  const { minimum, maximum, items } = schema;
  if (types.length === 1 && (types[0] === 'integer' || types[0] === 'number')) {
    const what = typeWords.get(types[0])![0];
    if (typeof minimum === 'number' && typeof maximum === 'number') return `${what} from ${minimum} to ${maximum}`;
    if (typeof minimum === 'number') return `${what} of at least ${minimum}`;
    if (typeof maximum === 'number') return `${what} of at most ${maximum}`;
  }
  if (types.length === 1 && types[0] === 'array' && typeof items === 'object' && items !== null) {
    const itemTypes = declaredTypes(items as PropertySchema);
    if (itemTypes.length === 1) return `an array of ${typeWords.get(itemTypes[0])?.[1] ?? itemTypes[0]}`;
  }
  return types.map((name) => typeWords.get(name)?.[0] ?? name).join(' or ') || 'any value';
}

/**
 * Whether a value meets a property schema's type and options (its items' too). Numeric bounds are
 * the tools' own to keep: a screenshot's scale is held within its range, and a reference read
 * refuses a cap outside its range in its own words.
 */
function meets(schema: PropertySchema, value: unknown): boolean {
  const types = declaredTypes(schema);
  if (types.length > 0 && !types.some((name) => typeTests.get(name)?.(value) ?? true)) return false;
  if (Array.isArray(schema.enum) && !schema.enum.some((option) => option === value)) return false;
  const { items } = schema;
  if (Array.isArray(value) && typeof items === 'object' && items !== null) {
    return value.every((item) => meets(items as PropertySchema, item));
  }
  return true;
}

/** The first item of a list that its items' schema refuses, with its index. */
function refusedItem(schema: PropertySchema, value: readonly unknown[]): { index: number; item: unknown } | null {
  const items = schema.items as PropertySchema;
  const index = value.findIndex((item) => !meets(items, item));
  return index < 0 ? null : { index, item: value[index] };
}

/**
 * Checks a tool call's arguments against the tool's declared input schema before anything runs:
 * every required argument is present and every declared one that is given has the declared type
 * and is one of the declared options. Arguments the schema does not declare pass unchecked. The refusal names the
 * argument, what was expected and what came; null when the arguments fit.
 */
export function toolArgumentProblem(tool: Pick<ToolDefinition, 'name' | 'inputSchema'>, args: Args): string | null {
  const { properties, required = [] } = tool.inputSchema;
  const refusal = (name: string, detail: string) => `invalid argument \`${name}\` of ${tool.name}: ${detail}`;
  for (const name of required) {
    if (!Object.hasOwn(args, name) || args[name] === undefined) {
      const schema = properties[name];
      return refusal(name, `it is required (${schema ? expectedText(schema) : 'any value'})`);
    }
  }
  for (const [name, schema] of Object.entries(properties)) {
    if (!Object.hasOwn(args, name) || args[name] === undefined) continue;
    const value = args[name];
    if (meets(schema, value)) continue;
    const item = Array.isArray(value) && declaredTypes(schema).includes('array') ? refusedItem(schema, value) : null;
    if (item && typeof schema.items === 'object' && schema.items !== null) {
      return refusal(`${name}[${item.index}]`, `expected ${expectedText(schema.items as PropertySchema)}, got ${jsonValueText(item.item)}`);
    }
    return refusal(name, `expected ${expectedText(schema)}, got ${jsonValueText(value)}`);
  }
  return null;
}
