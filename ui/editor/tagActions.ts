import type { PlayDirection } from '../core/document/frameTag';
import { defaultRecordName } from './defaultRecordName';
import type { EditingContext } from './editingContext';
import { opError } from './opError';

/** The first free default tag name: "tag-{n}" from the number of tags plus one, stepped up while taken. */
export function defaultTagName(names: readonly string[]): string {
  return defaultRecordName('tag', names);
}

/** Named frame ranges of the timeline: adding, renaming, re-ranging and deleting tags. */
export class TagActions {
  constructor(private readonly context: EditingContext) {}

  /** A tag over the frames with the next free default name; its id, or null when refused. */
  addTag(fromFrameId: string, toFrameId: string): string | null {
    const name = defaultTagName(this.context.document.tags.map((tag) => tag.name));
    const result = this.context.runOp({ op: 'addTag', name, fromFrameId, toFrameId });
    return result.ok ? (result.tagId as string) : null;
  }

  renameTag(tagId: string, name: string): string | null {
    return opError(this.context.runOp({ op: 'setTag', tagId, name }));
  }

  setTagDirection(tagId: string, direction: PlayDirection): void {
    this.context.runOp({ op: 'setTag', tagId, direction });
  }

  deleteTag(tagId: string): void {
    this.context.runOp({ op: 'deleteTag', tagId });
  }

  setTagRange(tagId: string, fromFrameId: string, toFrameId: string): string | null {
    return opError(this.context.runOp({ op: 'setTag', tagId, fromFrameId, toFrameId }));
  }

  removeFrameFromTag(tagId: string, frameId: string): string | null {
    return opError(this.context.runOp({ op: 'removeFrameFromTag', tagId, frameId }));
  }
}

/** The tag actions as the editor offers them. */
export const tagMembers = [
  'addTag',
  'renameTag',
  'setTagDirection',
  'deleteTag',
  'setTagRange',
  'removeFrameFromTag',
] as const satisfies readonly (keyof TagActions)[];
