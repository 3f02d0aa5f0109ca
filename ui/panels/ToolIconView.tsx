import type { ToolEntry } from './toolTable';

/** A tool's icon at rail size; a solid entry is filled with the text colour. */
export function ToolIconView({ tool }: { tool: ToolEntry }) {
  const { Icon } = tool;
  return <Icon size={19} strokeWidth={1.75} fill={tool.solid ? 'currentColor' : 'none'} />;
}
