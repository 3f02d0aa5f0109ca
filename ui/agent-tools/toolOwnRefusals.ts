import { plainValueText } from '../core/document/plainValueText';

type OwnText = (value: unknown) => string;

const exportKindText: OwnText = (kind) =>
  `unknown kind: ${plainValueText(kind)} (expected png | gif | sequence | spritesheet | autotile | psd)`;
const exportScaleText: OwnText = () => 'scale must be one of 1, 2, 4, 8';
const spacingText: OwnText = () => 'spacing must be one of 0, 1, 2';
const maxPxText: OwnText = (value) => `maxPx must be an integer in 64..2048, got: ${plainValueText(value)}`;

/**
 * Arguments whose refusal the tools have always worded themselves: the schema check keeps those
 * words, so an agent reads the same text whichever check meets a value first.
 */
const ownTexts: ReadonlyMap<string, ReadonlyMap<string, OwnText>> = new Map([
  [
    'ulo_export_file',
    new Map([
      ['kind', exportKindText],
      ['scale', exportScaleText],
      ['spacing', spacingText],
    ]),
  ],
  ['ulo_export_spritesheet', new Map([['scale', exportScaleText]])],
  ['ulo_get_reference', new Map([['maxPx', maxPxText]])],
]);

/** The tool's own refusal of a top-level argument's value; undefined where it has none. */
export function ownRefusal(tool: string, argument: string, value: unknown): string | undefined {
  return ownTexts.get(tool)?.get(argument)?.(value);
}
